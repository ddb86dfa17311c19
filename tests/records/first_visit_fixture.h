#pragma once
// A small knowledge base and case history for the first-visit windows: namesakes, a name with an
// apostrophe, a name that begins another, a name holding "(", names of 32 and 33 characters, a
// disease system without diseases, a seventh disease system, diseases with and without point
// lists and similar diseases.
#include <QString>

namespace Fixture {

inline const QString KnowledgeBase = QStringLiteral(R"SQL(
INSERT INTO bflc ("1", "2") VALUES
  ('Internal Diseases', 1), ('Gynecopathy', 2), ('Pediatric Diseases', 3), ('Surgery', 4),
  ('Senes Organ Diseases', 5), ('Emergency', 6), ('Extra Channels', 7);
INSERT INTO jbmc ("1", "2", "3") VALUES
  ('Headache with Dizziness', 3, 1),
  ('Headache', 1, 1),
  ('Cough', 5, 1),
  ('Asthma', 12, 1),
  ('Lumbago', 13, 1),
  ('Bell''s Palsy', 15, 1),
  ('Deficiency of Spleen and Stomach', 8, 1),
  ('Retention of Phlegm-Damp in Lungs', 9, 1),
  ('Bi Syndrome (Wind)', 21, 2),
  ('Dysmenorrhea', 18, 2),
  ('Mumps', 25, 3),
  ('Tinnitus', 32, 5),
  ('Syncope', 37, 6),
  ('Frostbite', 40, 7);
INSERT INTO bdcf ("1", "2", "3") VALUES
  (1, 'DU20,GB20,LI4', 'MA-AT4,MA-TF4'),
  (3, NULL, NULL),
  (5, 'LU7,LI4', ''),
  (12, 'RN17,BL13', 'MA-CO14'),
  (15, 'GB14,ST2', 'MA-LO5'),
  (21, 'GB34,ST36', 'MA-AH9');
INSERT INTO xyjh ("1", "2") VALUES
  (5, '7,3,15'),
  (13, '1,2,3,4,5,6,7,8,9,10,11'),
  (15, '1');
INSERT INTO xybm ("1", "2") VALUES
  ('1', 'Headache'), ('2', 'Migraine'), ('3', 'Headache with Dizziness'), ('4', 'Insomnia'),
  ('5', 'Common Cold'), ('6', 'Cough'), ('7', 'Asthma'), ('8', 'Hypertension'), ('9', 'Stomachache'),
  ('10', 'Vomiting'), ('11', 'Diarrhea');
)SQL");

// Cases in the order they were added; the last one is 100007.
inline const QString Cases = QStringLiteral(R"SQL(
INSERT INTO Patients (CaseID, FirstName, LastName, Sex, BirthDate, Telephone, Address, City, Remark,
                      DiseaseName, DiagDate, Pmark) VALUES
  ('100001', 'John', 'Smith', 'Male', '1970-05-01', '0201 11', 'Mill Lane 1', 'Leeds', 'first',
   'Headache', '2026-01-05', '3'),
  ('100002', 'John', 'Smithson', 'Male', '1975-06-02', NULL, NULL, NULL, NULL, 'Cough', '2026-01-06', '2'),
  ('100003', 'Ann', 'Lee', 'Female', '1985-02-03', '0301 22', NULL, NULL, NULL, 'Asthma', '2026-01-07', '1'),
  ('100004', 'Sean', 'O''Brien', 'Male', NULL, NULL, NULL, NULL, NULL, 'Bell''s Palsy', '2026-01-08', '4'),
  ('100005', 'John', 'Smith', 'Male', '1990-07-08', '0501 33', 'Hill Road 5', 'York', 'namesake',
   'Lumbago', '2026-01-09', '3'),
  ('100007', 'Mary', 'Jones', 'Female', '31.02.1980', '0701 44', 'Bridge St 7', 'Hull', 'kept',
   'Mumps', '2026-01-10', '5');
)SQL");

} // namespace Fixture
