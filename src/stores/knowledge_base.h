#pragma once
// basicdat.MDB: diseases, their prescriptions, points, herbs and the expert's rules.
#include "platform/sqlite/database.h"

#include <optional>
#include <vector>

// A disease system (bflc): the root of a branch of the disease tree.
struct DiseaseSystemRow {
    QString name;
    qint64 number = 0; // jbmc "3" of its diseases
};

// A disease (jbmc).
struct DiseaseRow {
    QString name;
    qint16 number = 0;
    qint64 system = 0;
};

// The standard prescription of a disease (bdcf): code lists, each may be Null.
struct DiseasePointsRow {
    db::Value bodyPoints;
    db::Value earPoints;
};

// A symptom the expert offers (zzzc1).
struct SymptomRow {
    QString code;
    QString text;
    qint64 group = 0; // 1 general symptoms, 2 tongue, 3 pulse
};

// One rule row of a syndrome (zyfx): the syndrome's name and its three rule texts, Null read as "".
struct SyndromeRuleRow {
    QString syndrome;        // "2"
    QString differentiating; // "3"
    QString main;            // "4"
    QString prerequisite;    // "5"
};

// A syndrome with its treatment (bxcfnew "3" to "7"); Null read as "".
struct SyndromeTreatmentRow {
    QString type;
    QString principle;
    QString pointMethod;
    QString treatmentMethod;
    QString points; // point codes joined by ","
};

// The code of a herb the program adds: "#" and one more than the highest number that follows "#"
// in a code in use (its leading digits; none count as 0), "#0" when no code begins with "#". The
// order of the codes does not matter, and the result is never one of them.
QString NextHerbCode(const QStringList& codesInUse);

class KnowledgeBase {
  public:
    // Opens the file in the program folder; refuses a missing or non-SQLite file.
    void open(const QString& path, const QString& password);
    db::Database& db() { return m_db; }

    // A herb's name by its code (zymc "1"): the Pin Yin name ("5") or the Latin name ("2");
    // nothing when the herb table does not hold the code.
    std::optional<QString> herbName(const QString& code, bool pinYin);
    // The first `count` disease systems in table order.
    std::vector<DiseaseSystemRow> diseaseSystems(int count);
    // Every disease in table order. Diseases are found by name among these (shared/knowledge_names).
    std::vector<DiseaseRow> diseases();
    std::optional<DiseaseRow> diseaseByNumber(qint16 number);
    std::optional<DiseasePointsRow> diseasePoints(qint16 number);
    // The similar-disease codes of a disease (xyjh "2"); nothing when it has no row.
    std::optional<QString> similarDiseaseCodes(qint16 number);
    // The text shown for a similar-disease code (xybm "2"); nothing when the code has no row.
    std::optional<QString> similarDiseaseText(const QString& code);

    // --- Expert diagnosis: symptoms, rules and syndromes (knowledge_base_expert.cpp) ---
    // The symptom codes offered for a disease (zzfb "2"): nothing when the disease has no row, a
    // Null value when it has only one syndrome.
    std::optional<db::Value> diseaseSymptomCodes(qint16 disease);
    // A symptom by its code, compared with regard to case; nothing when zzzc1 has no such code.
    std::optional<SymptomRow> symptomByCode(const QString& code);
    // The code of the first symptom (table order) with this text; nothing when none has it.
    std::optional<QString> symptomCodeByText(const QString& text);
    // Every rule row of a disease (zyfx), in table order; Null rules read as "".
    std::vector<SyndromeRuleRow> syndromeRules(qint16 disease);
    // The syndrome of a disease's first rule row; nothing when the disease has no rule.
    std::optional<QString> firstSyndrome(qint16 disease);
    // The first syndrome row (bxcfnew, table order) with this name; nothing when none has it.
    std::optional<SyndromeTreatmentRow> syndromeTreatment(const QString& syndrome);


    // --- Points and ear points of the prescriptions (knowledge_base_points.cpp) ---
    // A body point's texts (xwxc "2" location, "3" function); a Null text is nothing.
    struct PointTextsRow {
        std::optional<QString> location;
        std::optional<QString> function;
    };
    // The texts of a body point (the first row of the code, compared without regard to case);
    // nothing when the point table has no such point.
    std::optional<PointTextsRow> pointText(const QString& code);
    // Every body-point code (xwxc "1") and every ear-point code (earpoints "2") that is not Null,
    // in table order.
    QStringList pointCodes();
    QStringList earPointCodes();
    // What the disease prescription window asks before it hands a disease on: the disease's
    // syndromes (bxcfnew "2", not Null) in table order, at most `count`.
    QStringList diseaseSyndromes(qint16 number, int count);
    // True when zycf holds a herbal prescription for the disease.
    bool hasHerbalPrescription(qint16 number);


    // --- Herbs and herbal prescriptions (knowledge_base_herbs.cpp) ---
    // One herb (zymc): code, Latin name, Pin Yin name, function, range of dosage; Null reads "".
    struct HerbRow {
        QString code, latin, pinYin, function, range;
    };
    // Every herb, in table order. Herbs are found by name among these (shared/knowledge_names).
    std::vector<HerbRow> herbs();
    // A herb by its code; the first row (table order).
    std::optional<HerbRow> herbByCode(const QString& code);
    // Appends a herb under the next free code (NextHerbCode over the codes in use) and returns
    // that code. The texts are stored as given; one transaction, so a failure adds nothing.
    QString addHerb(const QString& latinName, const QString& function, const QString& range,
                    const QString& pinYinName);
    // The title ("3") of the syndrome of a disease named `syndrome` ("2") in bxcfnew; nothing when
    // the disease has no such row.
    std::optional<QString> syndromeTitle(qint16 disease, const QString& syndrome);
    // True when bxcfnew holds a syndrome row of the disease.
    bool diseaseHasSyndromeRows(qint16 disease);
    // The herbal prescription (zycf "3", herb codes joined by ",") of a syndrome of a disease;
    // nothing when zycf has no row of both.
    std::optional<QString> syndromeHerbs(qint16 disease, const QString& syndrome);


    // --- Writing diseases and their prescriptions (knowledge_base_editing.cpp) ---
    // A disease as the add-disease window stores it. Code lists are codes joined by ","; an empty
    // ear-point or herb list means none.
    struct NewDisease {
        QString name;
        qint16 diseaseClass = 0;
        QString bodyPoints;
        QString earPoints;
        QString herbCodes;
    };
    // Adds the disease under the highest number in use plus 1 (1 when there is no disease) and
    // returns that number: its jbmc row, its bdcf row and, with herbs, the zycf row of the disease
    // as a whole. With `replacing`, the disease of that number is replaced instead and keeps its
    // number, so that its syndromes, their rules and their herbal prescriptions stay its own: its
    // name and class become those given, its bdcf row holds the lists given, and its zycf row of
    // the disease as a whole the herbs given, or goes when none are given. All in one
    // transaction: a failure, and a number past 32767 (the overflow error), write nothing.
    qint16 addDisease(const NewDisease& disease, std::optional<qint16> replacing = std::nullopt);

    // The lists the pickers offer, in table order. Points of the atlas (xwtc): code and name.
    struct AtlasPoint {
        QString code, name;
    };
    std::vector<AtlasPoint> atlasPoints();

    // The syndromes of a disease (bxcfnew rows of its number, table order): name and title.
    struct SyndromeTitle {
        QString name, title;
    };
    std::vector<SyndromeTitle> syndromeTitles(qint16 disease);
    // The name of the disease's first syndrome with this title; nothing when it has none.
    std::optional<QString> syndromeNameByTitle(qint16 disease, const QString& title);
    // The herb list (zycf "3", a Null list read as "") of the disease's first zycf row; a
    // syndrome's list is read with syndromeHerbs.
    std::optional<QString> diseaseHerbList(qint16 disease);

    // An edited prescription: each list that is set is written, all in one transaction. Herbs go to
    // the disease's row of that syndrome when `syndrome` is set (never another disease's syndrome
    // of the same name), else to the row of the disease number; a row that does not exist is not
    // written.
    struct PrescriptionEdit {
        std::optional<QString> bodyPoints, earPoints, herbCodes;
        std::optional<QString> syndrome;
    };
    void saveEditedPrescription(qint16 disease, const PrescriptionEdit& edit);


    // --- The atlas (knowledge_base_atlas.cpp) ---
    // A point of the atlas (xwtc, found by its code "2" without regard to case): its name ("1"),
    // the base name of its chart picture ("3") and its marker position on that picture ("4",
    // "x,y" in pixels); a Null text reads as "".
    struct AtlasPointRow {
        QString name;
        QString picture;
        QString position;
    };
    std::optional<AtlasPointRow> atlasPoint(const QString& code);
    // The position of an ear point on the ear chart (earpoints "3" by the code "2"), and of a body
    // point on the body chart (xwxc "4" by the code "1"): "x,y" in pixels, Null read as "";
    // nothing when the table has no such point.
    std::optional<QString> earChartPosition(const QString& code);
    std::optional<QString> bodyChartPosition(const QString& code);


  private:
    db::Database m_db;
};
