-- Case history (his_case.MDB).
-- Dates are ISO text 'YYYY-MM-DD'. Code lists are codes joined by ',' with no trailing comma,
-- at most 255 characters. Names, codes, CaseIDs and disease names compare without regard to case.

-- One row per case: the patient's own data and the case's latest treatment with its billing state.
-- A case gets its row at the first visit; a follow-up visit moves the previous treatment into
-- SecRec and overwrites the treatment columns here.
CREATE TABLE Patients (
  CaseID      TEXT COLLATE NOCASE NOT NULL,  -- six digits, "100001" upwards
  FirstName   TEXT COLLATE NOCASE NOT NULL,
  LastName    TEXT COLLATE NOCASE NOT NULL,
  Sex         TEXT COLLATE NOCASE NOT NULL,  -- "Male" or "Female"
  BirthDate   TEXT,
  Telephone   TEXT,
  FaxNumber   TEXT,
  Address     TEXT,
  Email       TEXT,
  InsuranceCo TEXT,
  InsuranceNo TEXT,
  Zipcode     TEXT,
  City        TEXT,
  Remark      TEXT,                          -- up to 63000 characters
  DiseaseName TEXT COLLATE NOCASE NOT NULL,  -- a disease name of jbmc: at most 100 characters
  DiagDate    TEXT NOT NULL,
  Pointers    TEXT,                          -- body-point codes
  Earpoints   TEXT,                          -- ear-point codes
  Herbs       TEXT,                          -- herb codes (zymc "1")
  Dosage      TEXT,                          -- grams, one per herb, in the order of Herbs
  Herbtype    TEXT COLLATE NOCASE,           -- syndrome of the herbal prescription; empty without herbs
  Agent       INTEGER,                       -- number of doses; Null reads as 0
  Pmark       TEXT NOT NULL,                 -- treatment-effect mark "0" (none) to "6"
  totalfee    REAL,
  InvoiceOk   INTEGER,                       -- 0 no, non-zero yes: an invoice was issued
  FullPaid    INTEGER,                       -- 0 no, non-zero yes: the fee is paid in full
  invoiceno   INTEGER,                       -- invoice covering this treatment; Null until invoiced
  PartPay     REAL,                          -- paid so far; Null reads as 0
  Balance     REAL,                          -- fee minus PartPay; Null reads as 0
  OtherMethod TEXT                           -- note on other treatment methods, printed on the invoice
) STRICT;

CREATE UNIQUE INDEX Patients_CaseID ON Patients (CaseID);
CREATE INDEX Patients_Name ON Patients (FirstName, LastName);
CREATE INDEX Patients_DiseaseName ON Patients (DiseaseName, DiagDate);
-- Each distinct disease name as written, names that differ only in case apart.
CREATE INDEX Patients_DiseaseNameExact ON Patients (DiseaseName COLLATE BINARY);
CREATE INDEX Patients_DiagDate ON Patients (DiagDate);
CREATE INDEX Patients_Pmark ON Patients (Pmark, CaseID);

-- One row per earlier treatment of a case, appended when a follow-up visit is saved, so rowid
-- order is the order of saving. The patient's names, sex, birth date and contact data are not
-- repeated here: readers take them from the case's Patients row.
CREATE TABLE SecRec (
  CaseID      TEXT COLLATE NOCASE NOT NULL,
  DiseaseName TEXT COLLATE NOCASE NOT NULL,  -- at most 100 characters, as in Patients
  Remark      TEXT,
  DiagDate    TEXT NOT NULL,
  Pointers    TEXT,
  Earpoints   TEXT,
  Herbs       TEXT,
  HerbType    TEXT COLLATE NOCASE,
  Agent       INTEGER,
  Dosage      TEXT,
  Pmark       TEXT NOT NULL,
  totalfee    REAL,
  invoiceno   INTEGER,
  InvoiceOk   INTEGER,
  FullPaid    INTEGER,
  PartPay     REAL,
  Balance     REAL,
  OtherMethod TEXT
) STRICT;

CREATE INDEX SecRec_CaseID ON SecRec (CaseID, DiagDate);
CREATE INDEX SecRec_DiseaseName ON SecRec (DiseaseName, DiagDate);
CREATE INDEX SecRec_DiseaseNameExact ON SecRec (DiseaseName COLLATE BINARY);
CREATE INDEX SecRec_DiagDate ON SecRec (DiagDate);
CREATE INDEX SecRec_Pmark ON SecRec (Pmark, CaseID);
