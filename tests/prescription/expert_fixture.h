#pragma once
// A small knowledge base for the expert: symptoms in the three groups (one text with an
// apostrophe), diseases with rules that reach each outcome, a disease with one syndrome, one
// without a symptom list, one whose list names a code the dictionary lacks, one whose candidates
// have equal entries, and one with many symptoms and rule rows.
#include "shared/program_state.h"
#include "stores/case_history.h"
#include "stores/knowledge_base.h"
#include "support/test_support.h"

#include <QLabel>
#include <memory>

// A window of another issue that the expert windows reach by name. Like the herbal prescription
// window it has a Label1, which the expert result empties.
class StandInWindow : public Form {
  public:
    explicit StandInWindow(const QString& name) : Form(name, Kind::MdiChild) {
        Label1 = new QLabel(QStringLiteral("caption"), this);
        Label1->setObjectName(QStringLiteral("Label1"));
    }
    QLabel* Label1;
};

// Registers the stand-ins while alive.
class StandIns {
  public:
    StandIns() {
        for (const QString& n : names())
            forms::registerForm(n, [n] { return new StandInWindow(n); });
    }
    ~StandIns() {
        for (const QString& n : names())
            forms::unregisterForm(n);
    }
    static QStringList names() { return {"F_Pres_form", "Herb", "Comp_Form", "grph", "Addpoint"}; }
};

inline QString expertFixtureSql() {
    QString sql = QStringLiteral(
        "INSERT INTO jbmc (\"1\", \"2\", \"3\") VALUES ('Common Cold', 1, 1), ('Cough', 2, 1), "
        "('Sprain', 3, 4), ('Bell''s Palsy', 4, 1), ('Tinnitus', 5, 5), ('Lumbago', 6, 1);"
        "INSERT INTO zzzc1 (\"1\", \"2\", \"3\") VALUES "
        "('s01', 'Fever', 1), ('s02', 'Chills', 1), ('s03', 'Sweating', 1), ('s04', 'Thirst', 1), "
        "('s05', 'Can''t sleep', 1), ('t01', 'Red tongue', 2), ('t02', 'Pale tongue', 2), "
        "('p01', 'Floating pulse', 3), ('p02', 'Rapid pulse', 3);"
        "INSERT INTO zzfb (\"1\", \"2\") VALUES (1, 's01,s02,s03,s04,s05,t01,t02,p01,p02'), (2, NULL), "
        "(4, 's03,t02,p02,s05'), (5, 's01,zz9,p01');"
        // Common Cold: one main rule each; Summer-Damp repeats Wind-Heat's main rule.
        "INSERT INTO zyfx (\"1\", \"2\", \"3\", \"4\", \"5\", \"6\") VALUES "
        "(1, 'Wind-Cold', NULL, '2(s02,p01)', NULL, 'Y'), "
        "(1, 'Wind-Heat', '1[t01,p02]', '2(s01,s04)', NULL, NULL), "
        "(1, 'Summer-Damp', '1(s03)', '2(s01,s04)', NULL, NULL), "
        "(1, 'Yin Deficiency', '1[t01],2(s05)', '1(s05)', '1(p02)', NULL), "
        "(2, 'Phlegm-Damp', NULL, '', NULL, 'Y'), (2, 'Lung Dryness', NULL, '', NULL, NULL), "
        "(3, 'Qi Stagnation', NULL, '', NULL, 'Y'), "
        // Bell's Palsy: two candidates listed by the same symptom, one without a main rule.
        "(4, 'Wind''s Attack', NULL, '1(s03)', NULL, 'Y'), "
        "(4, 'Qi Deficiency', NULL, '1(s03,t02)', NULL, NULL), "
        "(4, 'Blood Stasis', NULL, '', '1(p02)', NULL), "
        "(5, 'Liver Fire', NULL, '1(s01)', NULL, 'Y');"
        "INSERT INTO bxcfnew (\"1\", \"2\", \"3\", \"4\", \"5\", \"6\", \"7\") VALUES "
        "(1, 'Wind-Cold', 'Wind-Cold type', 'Dispel wind and cold', 'Local and distal points', "
        "'Needling with reducing method', 'LU7,LI4,BL12'), "
        "(1, 'Wind-Heat', 'Wind-Heat type', 'Dispel wind and heat', 'Points of the Yang meridians', "
        "'Reducing method', 'LI11,DU14'), "
        "(2, 'Phlegm-Damp', 'Phlegm-Damp type', 'Resolve phlegm', 'Back-shu points', 'Even method', "
        "'BL13,ST40'), "
        "(4, 'Wind''s Attack', 'Wind''s Attack type', 'Expel wind', 'Local points', 'Even method', "
        "'ST4,ST6,LI4'), "
        "(1, 'Yin Deficiency', 'Yin Deficiency type', 'Nourish Yin', 'Back-shu points', 'Reinforcing "
        "method', "
        "'KI3,SP6'), "
        "(2, 'Lung Dryness', 'Lung Dryness type', 'Moisten the Lung', 'Lung points', 'Even method', 'LU5'), "
        "(4, 'Qi Deficiency', 'Qi Deficiency type', 'Tonify Qi', 'Distal points', 'Reinforcing method', "
        "'ST36'), "
        "(4, 'Blood Stasis', 'Blood Stasis type', 'Move blood', 'Local points', 'Reducing method', 'SP10');"
        // Points: a body point, an extra point, one without location and function texts.
        "INSERT INTO xwxc (\"1\", \"2\", \"3\", \"4\") VALUES "
        "('LU7', 'Above the wrist', 'Cough, headache', NULL), ('LI4', 'On the dorsum of the hand', "
        "'Pain of the face', NULL), ('BL12', 'Below the second thoracic vertebra', 'Common cold', NULL), "
        "('EX12', 'On the finger tips', 'Fainting', NULL), ('DU14', NULL, NULL, NULL);"
        "INSERT INTO bdcf (\"1\", \"2\", \"3\") VALUES (1, 'LU7,LI4', 'MA-TF4,MA-CO14');");
    // Lumbago: 70 symptoms (more than the expert's 61 entries and the list's 50 codes) and twelve
    // rule rows; the first ten need a code nobody enters, the last two fit anything.
    QStringList codes, symptoms, rules;
    for (int i = 1; i <= 70; ++i) {
        codes << QStringLiteral("L%1").arg(i);
        symptoms << QStringLiteral("('L%1', 'Sign %1', 1)").arg(i);
    }
    for (int r = 1; r <= 12; ++r)
        rules << QStringLiteral("(6, 'Pattern %1', NULL, '%2', NULL, NULL)")
                     .arg(r)
                     .arg(r <= 10 ? QStringLiteral("1(none)") : QString());
    sql += QStringLiteral("INSERT INTO zzzc1 (\"1\", \"2\", \"3\") VALUES ") + symptoms.join(", ") + ";";
    sql += QStringLiteral("INSERT INTO zzfb (\"1\", \"2\") VALUES (6, '") + codes.join(',') + "');";
    sql += QStringLiteral("INSERT INTO zyfx (\"1\", \"2\", \"3\", \"4\", \"5\", \"6\") VALUES ") +
           rules.join(", ") + ";";
    return sql;
}

// A program folder with the expert's knowledge base, its stores open, and a patient under
// treatment for the disease `diseaseNo` as the disease prescription window leaves the state.
inline std::unique_ptr<TempProgramFolder> openExpertFolder(qint16 diseaseNo, const QString& diseaseName) {
    auto folder = std::make_unique<TempProgramFolder>(
        TempProgramFolder::Options{.fixtureSql = {{"basicdat.MDB", expertFixtureSql()}}});
    openStoresOf(*folder);
    auto& c = CurrentCase;
    c.CurCaseId = "100001";
    c.CurFirstName = "Ann";
    c.CurLastName = "O'Brien";
    c.CurSex = "Female";
    c.CurBirthDate = "1980-03-04";
    c.CurTelephone = "030 1234";
    c.CurAddress = "Main St 1";
    c.CurDiseaseName = diseaseName;
    c.CurDiseaseNo = diseaseNo;
    c.CurDiagDate = "2026-01-01";
    return folder;
}
