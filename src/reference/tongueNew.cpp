/*
 * Lays out six tabs of tongue descriptions from two tables and shows a stored picture for the tab
 * or thumbnail chosen. kTabs gives each page its caption and first picture; kTexts gives the texts
 * and, where there is one, the thumbnail with its picture. The constructor makes the pages first,
 * then hangs labels and thumbnails in their frames, and connects the tab signal last. Afterwards
 * the handlers go back to the same tables through the static lookups, so layout and click
 * behaviour cannot drift apart. The tab index links the tables to the arrays of frames, display
 * images and Exit buttons.
 */
#include "reference/tongueNew.h"

#include "controls/chameleonButton.h"
#include "platform/forms/handler.h"
#include "platform/forms/twips.h"
#include "reference/atlas_page.h"
#include "reference/thumbnail.h"
#include "shared/common.h"
#include "shared/stored_picture.h"

#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QTabWidget>

namespace {

// What differs from tab to tab; positions and sizes are the same on each page and stand in the
// constructor.
struct TabPlan {
    const char* caption;
    const char* frame;
    const char* image;
    const char* firstPicture;
};
// The position in this table is the tab index used by kTexts and by the member arrays. The count
// of six is repeated in those arrays, the constructor's loop and the range checks, so a further
// tab means changing them all.
const TabPlan kTabs[6] = {
    {"Normal Tongue", "Frame1", "Image1", "01.jpg"},
    {"Color of Tongue Proper", "Frame3", "Image2", "1.1.jpg"},
    {"Form of Tongue Proper", "Frame4", "Image3", "2.1.jpg"},
    {"Tongue State", "Frame5", "Image4", "3.1.jpg"},
    {"Color of Tongue Coating", "Frame6", "Image5", "4.1.jpg"},
    {"Tongue Proper", "Frame7", "Image6", "5.1.jpg"},
};

// The texts of the tabs, top to bottom, with the thumbnail beside each (0: none) and its top;
// positions in twips within the text frame.
struct TextPlan {
    // Index into kTabs, counted from 0.
    int tab;
    const char* label;
    int top;
    const char* text;
    int thumbnail;
    int thumbnailTop;
    // Stored picture shown on a click; null in the rows whose thumbnail is 0.
    const char* picture;
};
// Thumbnail numbers other than 0 must be unique, since the lookup stops at the first match and the
// Thumbnails map keeps one control per number. They need not follow the order of the texts: on tab
// 1 they run 7, 10, 8, 9. The row of Label9, for instance, puts Image10 at top 2160, 120 twips
// below its text, and a click on it shows 1.2.jpg in that tab's display image.
const TextPlan kTexts[] = {
    {0, "Label2", 1440, "Slightly red tongue proper, thin and white tongue coating.", 0, 0, nullptr},
    {0, "Label3", 2040, "Proper size.", 0, 0, nullptr},
    {0, "Label4", 2400, "Free in motion.", 0, 0, nullptr},
    {0, "Label5", 2760, "Neither dry nor over moist and having luster.", 0, 0, nullptr},

    {1, "Label7", 840, "Diseased colors of the tongue proper have four kinds:", 0, 0, nullptr},
    {1, "Label8", 1440, "1. Pale tongue: Deficient syndrome and Cold Syndrome.", 7, 1560, "1.1.jpg"},
    {1, "Label9", 2040, "2. Red tongue: Heat syndrome (including excessive and deficient heat).", 10, 2160,
     "1.2.jpg"},
    {1, "Label14", 2640,
     "3. Deep red tongue: Extreme heat. In exogenous febrile diseases, it indicates invasion of the ying and "
     "xue(blood) systems by pathogenic heat. In endogenous diseases, it indicates yin deficiency leading to "
     "hyperactivity of fire.\n",
     8, 2880, "1.3.jpg"},
    {1, "Label10", 3840,
     "4. Purple tongue: Blood Stasis. Deep blue purplish tongue, dry and lustreless is related with heat. Pale "
     "purplish and moist tongue is related to cold",
     9, 3960, "1.4.jpg"},

    {2, "Label17", 720, "It generally includes the form changes such as big, small and tough, soft etc.", 0, 0,
     nullptr},
    {2, "Label18", 1200, "1. Swollen tongue: It is larger than normal", 0, 0, nullptr},
    {2, "Label19", 1440,
     "Swollen tongue with pale color indicates yang deficiency of both spleen and kidney", 11, 1440, "2.1.jpg"},
    {2, "Label20", 1920, "2. Thin tongue:Tongue proper is thin and small", 0, 0, nullptr},
    {2, "Label21", 2160, "Thin tongue with pale color indicates both qi and blood deficiency.", 12, 2160,
     "2.2.jpg"},
    {2, "Label22", 2640,
     "Thin tongue:Thin tongue with deep red color indicates hyperactivity of fire due to yin deficiency.", 13,
     2760, "2.3.jpg"},
    {2, "Label23", 3120, "3. Cracked tongue:Steaks or cracks on the tongue", 0, 0, nullptr},
    {2, "Label24", 3360, "Cracked tongue with deep red color indicates excessive heat consuming body fluid.", 14,
     3480, "2.4.jpg"},
    {2, "Label25", 3840, "Cracked tongue:Cracked tongue with pale color indicates blood or qi deficiency.", 15,
     3840, "2.5.jpg"},
    {2, "Label26", 4320,
     "4. Thorny tongue:The papillary buds over the surface of the tongue swell up like thorns.  Either red or "
     "black, white indicates invasion of blood system by heat.",
     16, 4560, "2.6.jpg"},
    {2, "Label27", 5160,
     "5. Teeth mark tongue:Teeth mark on the tongue borders indicates dysfunction of water and damp "
     "transportation.",
     17, 5280, "2.7.jpg"},

    {3, "Label29", 840, "It means the changes of tongue development", 0, 0, nullptr},
    {3, "Label30", 1200,
     "1. Rigid tongue:The tongue proper is rigid like plate, difficult in motion, rigid tongue mostly indicates "
     "invasion of pericardium by heat or interior obstruction by wind and phlegm.",
     18, 1440, "3.1.jpg"},
    {3, "Label31", 2160,
     "2. Flaccid tongue:Tongue proper is soft, weak in motion, flaccid tongue mostly indicates both qi and blood "
     "deficiency.",
     19, 2400, "3.2.jpg"},
    {3, "Label32", 3000,
     "3. Deviated tongue:Tongue proper deviates to one side, deviated tongue indicates windstroke or early "
     "threatening signs of windstroke.",
     20, 3120, "3.3.jpg"},

    {4, "Label34", 840, "Diseased colors of tongue coating mainly have four kinds.", 0, 0, nullptr},
    {4, "Label35", 1320, "1.White coating: White coating generally indicates exterior syndrome or cold syndrome.",
     21, 1320, "4.1.jpg"},
    {4, "Label36", 1800, "2. Yellow coating: It mostly indicates interior syndrome or heat syndrome.", 22, 1920,
     "4.2.jpg"},
    {4, "Label37", 2280,
     "3.Grey coating one: Grey coating is slightly black color, it indicates interior syndrome", 0, 0, nullptr},
    {4, "Label38", 2760, "Grey and dry coating indicates interior heat syndrome.", 23, 2760, "4.3.jpg"},
    {4, "Label39", 3240, "Grey and moistened coating signifies cold and damp syndrome.", 24, 3240, "4.4.jpg"},
    {4, "Label40", 3720,
     "4. Black coating: Black coating is mostly developed from yellow coating or grey coating, It indicates "
     "interior syndrome.",
     25, 3840, "4.5.jpg"},
    {4, "Label41", 4440,
     "If black coating is dry and with cracks, it signifies consumption of body fluid due to extreme heat, if "
     "black coating is moistened, it indicates excessive cold caused by yang deficiency.\n",
     0, 0, nullptr},

    {5, "Label43", 840, "Including thin and thick, dry and moistened, sticky and peeled.", 0, 0, nullptr},
    {5, "Label44", 1320,
     "1. Thin coating:The tongue coating is considered thin if the tongue proper can indistinctly be seen "
     "through it, it is normal tongue coating or indicates mild diseases and weak pathogenic factors.",
     27, 1680, "5.1.jpg"},
    {5, "Label45", 2280,
     "2. Thick coating:Tongue coating is considered thick if the tongue proper can not be seen though it, it "
     "indicates interior invasion of extreme pathogenic factors or retention of phlegm, dampness and food.",
     28, 2640, "5.2.jpg"},
    {5, "Label46", 3360,
     "3. Moist coating:Tongue coating is considered moist if there is much water on it, it indicates interior "
     "retention of damp and phlegm or yang qi deficiency.",
     29, 3480, "5.3.jpg"},
    {5, "Label47", 4200, "4. Peeled coating:Peeled coating indicates injuries of qi and yin.", 30, 4200,
     "5.4.jpg"},
    {5, "Label48", 4680,
     "5.Mirror coating:All of tongue coating is peeled like a mirror, mirror coating indicates prolonged "
     "consumption of stomach qi and yin.\n",
     31, 4920, "5.5.jpg"},
};

// Walks the table for the row that owns the thumbnail, and gives null for a number no row has,
// such as 26. Expects a number above 0, because 0 in the table means no thumbnail.
const TextPlan* textOfThumbnail(int number) {
    for (const TextPlan& t : kTexts)
        if (t.thumbnail == number) return &t;
    return nullptr;
}

} // namespace

// An unknown number gives an empty string. Static, like the two lookups after it: they read just
// the tables and need no open window.
QString tongueNew::ThumbnailPicture(int number) {
    const TextPlan* t = textOfThumbnail(number);
    return t ? QString::fromLatin1(t->picture) : QString();
}

// An unknown number gives -1, which Image_Click takes as the sign to do nothing; 0 could not
// serve, being the first tab.
int tongueNew::ThumbnailTab(int number) {
    const TextPlan* t = textOfThumbnail(number);
    return t ? t->tab : -1;
}

// The range is checked before the table is read, so -1 from a tab widget without a current page
// gives an empty string. Tab 4 gives 4.1.jpg.
QString tongueNew::FirstPicture(int tab) {
    return tab >= 0 && tab < 6 ? QString::fromLatin1(kTabs[tab].firstPicture) : QString();
}

tongueNew::tongueNew() : Form(QStringLiteral("tongueNew")) {
    setCaption(QStringLiteral("Observation of the Tongue"));
    setClientSizeTwips(10905, 7680);

    SSTab1 = new AtlasTabs(this, QStringLiteral("SSTab1"), twipsRect(120, 120, 10695, 7455));

    // Texts gathered by tab, so that each frame's labels can be spaced as one group once they all
    // exist.
    std::array<std::vector<FrameText>, 6> texts;
    for (int tab = 0; tab < 6; ++tab) {
        const TabPlan& plan = kTabs[tab];
        QWidget* page = NewTabPage(SSTab1, QString::fromLatin1(plan.caption));
        TextFrames[size_t(tab)] = NewTextFrame(page, QString::fromLatin1(plan.frame), TabRect(120, 480, 4455, 6135));
        DisplayImages[size_t(tab)] = NewDisplayImage(page, QString::fromLatin1(plan.image), TabRect(4680, 600, 5655, 6375));
        chameleonButton* exit =
            NewButton(page, QStringLiteral("Command%1").arg(tab + 1), QStringLiteral("Exit"), 0, 0, 1575, 300);
        // Replaces the 0, 0 position given to NewButton with the place on the page.
        exit->setGeometry(TabRect(1560, 6840, 1575, 300));
        ExitButtons[size_t(tab)] = exit;
        // Counted from 1 to match the button's name: tab 0 has Command1. The lambda copies it, so
        // each button keeps its own number after the loop has moved on.
        const int number = tab + 1;
        connect(exit, &chameleonButton::Click, this, guard([this, number] { Command_Click(number); }));
    }
    // Runs after the page loop because each row looks up its frame by tab. Rows of one tab reach
    // its list in table order, which is top to bottom.
    for (const TextPlan& t : kTexts) {
        QGroupBox* frame = TextFrames[size_t(t.tab)];
        // Each label starts with the same size, 3615 by 255 twips, however long its text; the
        // table sets just its top.
        QLabel* label = NewFrameLabel(frame, QString::fromLatin1(t.label), QString::fromLatin1(t.text), 240, t.top,
                                      3615, 255);
        Labels.insert(label->objectName(), label);
        FrameText text{label, {}};
        if (t.thumbnail) {
            // Labels end at 240 + 3615 = 3855 twips, which leaves 105 twips before the thumbnail
            // on tab 1 and 225 on the others.
            const int left = t.tab == 1 ? 3960 : 4080;
            auto* thumb = new Thumbnail(frame, t.thumbnail, twipsRect(left, t.thumbnailTop, 255, 225));
            Thumbnails.insert(t.thumbnail, thumb);
            // Must come before the push_back below: the list stores a copy of text, and a
            // thumbnail added later would be missing from it.
            text.beside.push_back(thumb);
            ConnectThumbnail(thumb, this);
        }
        texts[size_t(t.tab)].push_back(text);
    }
    // Needs the complete lists, so it waits until all rows have been placed.
    for (auto& frameTexts : texts) KeepTextsApart(frameTexts);

    // Connected once the pages are in place, so adding them loads no picture. The 0 is a filler
    // that the handler ignores.
    connect(SSTab1, &QTabWidget::currentChanged, this, guard([this] { SSTab1_Click(0); }));
}

// Shows just the first tab's picture; the other five are loaded when their tabs are selected.
void tongueNew::Form_Load() {
    CenterForm(*this);
    {
        // Keeps the return to the first tab from running SSTab1_Click, which would load the same
        // picture once more. Signals flow again after the closing brace.
        const QSignalBlocker quiet(SSTab1);
        SSTab1->setCurrentIndex(0);
    }
    // A picture that cannot be shown is reported; the window opens all the same.
    reported([this] { ShowStoredPicture(FirstPicture(0), DisplayImages[0]); });
}

// Selecting a tab again brings back its first picture, whatever thumbnail was clicked there
// before.
void tongueNew::SSTab1_Click(int) {
    const int tab = SSTab1->currentIndex();
    // The index is -1 when no tab is current, and it must not reach the array below.
    if (tab < 0 || tab >= 6) return;
    ShowStoredPicture(FirstPicture(tab), DisplayImages[size_t(tab)]);
}

// The tab comes from the thumbnail's row and not from the current page, so the picture lands
// beside its own text. Number 28 gives tab 5 and 5.2.jpg, shown in DisplayImages[5].
void tongueNew::Image_Click(int number) {
    const int tab = ThumbnailTab(number);
    if (tab < 0) return;
    ShowStoredPicture(ThumbnailPicture(number), DisplayImages[size_t(tab)]);
}

// A number missing from the map gives a null pointer and is passed over; the same holds for the
// release below.
void tongueNew::Image_MouseDown(int number) {
    if (Thumbnail* t = Thumbnails.value(number)) t->showPressedFace();
}

void tongueNew::Image_MouseUp(int number) {
    if (Thumbnail* t = Thumbnails.value(number)) t->showNormalFace();
}

// The button's number does not matter: all six close the window.
void tongueNew::Command_Click(int) {
    Unload();
}
