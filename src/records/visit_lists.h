#pragma once
// Plain logic of the case reports: herbs paired with their dosages, the printed herb line, the
// doses box, the patient lists' name items and the visit dates shown to the user.
#include "stores/case_history.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <string_view>
#include <vector>

struct HerbDose {
    QString code;
    QString dosage; // grams as stored; "" when the dosage list has no entry at this position
};

// The herbs of a visit (codes joined by ",") paired by position with its dosages (grams joined
// by ","). A herb without a dosage at its position gets "", surplus dosages are ignored, and an
// empty herb list gives no herb.
std::vector<HerbDose> PairHerbsWithDosages(const QString& herbs, const QString& dosages);

// The herb's name as lists and reports show it: the Pin Yin name when HerbNameMode taken as a
// number is not 0, else the Latin name; a code the herb table does not hold stands for itself.
QString HerbDisplayName(const QString& code);

// The herbs of a stored visit by name, each code looked up once (HerbDisplayName).
struct NamedHerbs {
    QStringList names;   // each herb's name, in order
    QStringList dosages; // each herb's dosage, "" where it has none
    int slotted = 0;     // how many of them the prescription slots hold
    QHash<QString, QString> nameByCode;
    // The name of one of the codes, for HerbLine's nameOf.
    QString nameOf(const QString& code) const { return nameByCode.value(code, code); }
};
// The herbs (codes joined by ",") and dosages of a stored visit by name, put into
// PrescriptionHerbs and PrescriptionDosages from slot 1, as many as the slots hold, the slots after
// them emptied. Without herbs nothing is put into the slots.
NamedHerbs PutVisitHerbsInSlots(const QString& herbs, const QString& dosages);

// The herb line of the printed record: "name 10g, name 6g, " (a herb without a dosage prints
// "name, "); empty without herbs.
QString HerbLine(const QString& herbs, const QString& dosages,
                 const std::function<QString(const QString&)>& nameOf = HerbDisplayName);

// The doses box: the number with a blank in place of the sign when it is not negative (" 3").
QString DosesText(qint64 agent);

// A stored date (ISO text) as shown to the user; a text that is no ISO date stays as stored.
QString StoredDateText(const QString& isoDate);
// The same for the many rows of a long list, which repeat their dates: each date is made once.
class StoredDateTexts {
  public:
    const QString& operator()(const QString& isoDate);

  private:
    QHash<QString, QString> m_shown;
};

// The name item of the patient lists: FirstName "." LastName.
QString NameItem(const CaseEntry& e);
// The same from the names' UTF-8 bytes, as CaseHistory::eachPatientName reads them.
QString NameItem(std::string_view firstName, std::string_view lastName);
