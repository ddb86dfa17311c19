/*
 * Builds three tabbed pages from fixed tables, then fills their picture areas on load, on tab
 * selection and on thumbnail clicks. The constructor creates every control first and connects the
 * signals last, so the handlers find their pointers set. Form_Load goes back to the first tab and
 * loads the pictures of the first and third; the second gets its picture when it is selected.
 * Thumbnail presses come in by number through ConnectThumbnail and find their control in the
 * Thumbnails map. Image1 is shared by the tab handler and both thumbnails, so whichever ran last
 * decides what it shows.
 */
#include "reference/theory.h"

#include "controls/chameleonButton.h"
#include "platform/forms/handler.h"
#include "platform/forms/twips.h"
#include "platform/help/help_engine.h"
#include "platform/system/paths.h"
#include "reference/atlas_page.h"
#include "reference/thumbnail.h"
#include "shared/common.h"
#include "shared/program_state.h"
#include "shared/stored_picture.h"

#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QTabWidget>

namespace {
const QString kYinYang1 = QStringLiteral("yinyang1.jpg");
const QString kYinYang2 = QStringLiteral("yinyang2.jpg");
const QString kFiveElements = QStringLiteral("wu1.jpg");
const QString kEightPrinciples = QStringLiteral("eight1.jpg");

// One text of a frame. The left edge is not in the table: the constructor puts each label at 240.
struct TextPlan {
    const char* label;
    int top, width, height;
    const char* text;
};
// The order of the rows counts: the constructor ties its two thumbnails to rows 0 and 4 by index,
// so a row added or moved here needs those indexes changed too.
const TextPlan kYinYangTexts[] = {
    {"Label1", 840, 3975, 735,
     "Yinyang is the generalization of the two opposite principles in all related phenomena within the "
     "natural world. "},
    {"Label2", 1800, 3855, 735,
     "It represents two separate phenomena with opposing natures, as well as different and opposite aspects "
     "within the same phenomenon."},
    {"Label3", 2760, 3855, 495, "Yinyang is a philosophical conceptualization and a theoretical method as well."},
    {"Label4", 3600, 3135, 375, "Water and fire are symbols of yin and yang."},
    {"Label5", 4200, 3615, 495, "Classification of phenomena based on the properties of yin and yang."},
};
const TextPlan kFiveElementTexts[] = {
    {"Label6", 960, 3015, 255, "Wu: wood, fire, earth, metal, water."},
    {"Label7", 1440, 3255, 255, "Xing: motion and change."},
    {"Label8", 1920, 3375, 495, "WuXing: the motion and change of these five materials."},
    {"Label9", 2640, 3735, 735,
     "The property attribution: wood: grow, flourish; fire: be hot, flare up; Earth: produce everything; Metal: "
     "descend, be clear; water: be cold, flow downwards."},
};
const TextPlan kEightPrincipleTexts[] = {
    {"Label19", 840, 3015, 495, "Differentiation of syndromes according to eight principles:"},
    {"Label13", 1560, 3375, 255, "1. To determine the depth of disease."},
    {"Label17", 2040, 3375, 255, "2. To dfferentiate the nature of disease."},
    {"Label16", 2520, 3735, 495, "3. To distinguish the relative strength of zheng and xie."},
    {"Label15", 3120, 3615, 375, "4. To generalize categories of syndromes."},
};
} // namespace

theory::theory() : Form(QStringLiteral("theory")) {
    setCaption(QStringLiteral("Theory"));
    setClientSizeTwips(10980, 7725);

    SSTab1 = new AtlasTabs(this, QStringLiteral("SSTab1"), twipsRect(120, 120, 10695, 7455));

    struct Tab {
        const char* caption;
        const char* frame;
        const char* image;
        int imageHeight;
        const char* exit;
        const char* more;
    };
    // One row per tab, in tab order. The third tab numbers its buttons the other way round from
    // the first two: Command6 is its Exit and Command5 its More.
    const Tab tabs[3] = {{"Yin Yang", "Frame1", "Image1", 6375, "Command1", "Command2"},
                         {"Five Elements", "Frame2", "Image2", 6375, "Command3", "Command4"},
                         {"Eight Principles", "Frame3", "Image14", 6510, "Command6", "Command5"}};
    QGroupBox* frames[3];
    QLabel* images[3];
    chameleonButton* exits[3];
    chameleonButton* mores[3];
    for (int i = 0; i < 3; ++i) {
        const Tab& t = tabs[i];
        QWidget* page = NewTabPage(SSTab1, QString::fromLatin1(t.caption));
        frames[i] = NewTextFrame(page, QString::fromLatin1(t.frame), TabRect(240, 600, 4455, 6135));
        images[i] = NewDisplayImage(page, QString::fromLatin1(t.image), TabRect(4800, 720, 5655, t.imageHeight));
        exits[i] = NewButton(page, QString::fromLatin1(t.exit), QStringLiteral("Exit"), 0, 0, 1575, 300);
        // TabRect sets the final place and size; the 0, 0 passed to NewButton just before is
        // replaced here.
        exits[i]->setGeometry(TabRect(360, 6840, 1575, 300));
        mores[i] = NewButton(page, QString::fromLatin1(t.more), QStringLiteral("More"), 0, 0, 1575, 300);
        mores[i]->setGeometry(TabRect(3000, 6840, 1575, 300));
    }
    // The array index is the tab, so the names are handed out in the order of the table above. The
    // members have no value before these lines.
    Frame1 = frames[0], Frame2 = frames[1], Frame3 = frames[2];
    Image1 = images[0], Image2 = images[1], Image14 = images[2];
    Command1 = exits[0], Command3 = exits[1], Command6 = exits[2];
    Command2 = mores[0], Command4 = mores[1], Command5 = mores[2];

    // Taking the table as a reference to an array keeps its length, so one lambda serves tables of
    // five, four and five rows. Each label is also entered in Labels under its object name, and
    // goes into the result with an empty list of neighbours.
    auto addTexts = [this](QGroupBox* frame, const auto& plans) {
        std::vector<FrameText> texts;
        for (const TextPlan& p : plans) {
            QLabel* l = NewFrameLabel(frame, QString::fromLatin1(p.label), QString::fromLatin1(p.text), 240, p.top,
                                      p.width, p.height);
            Labels.insert(l->objectName(), l);
            texts.push_back({l, {}});
        }
        return texts;
    };
    std::vector<FrameText> yinYang = addTexts(Frame1, kYinYangTexts);
    // The thumbnails stand beside Label1 and Label5.
    for (auto [number, top, beside] : {std::tuple{3, 840, 0}, std::tuple{5, 4320, 4}}) {
        // The first round puts Image3 at top 840, level with Label1; the second puts Image5 at
        // 4320, 120 twips below the top of Label5 at 4200.
        auto* thumb = new Thumbnail(Frame1, number, twipsRect(4080, top, 255, 225));
        Thumbnails.insert(number, thumb);
        // The thumbnail must be in its text's list before KeepTextsApart is called with it below.
        yinYang[size_t(beside)].beside.push_back(thumb);
        ConnectThumbnail(thumb, this);
    }
    KeepTextsApart(yinYang);
    KeepTextsApart(addTexts(Frame2, kFiveElementTexts));
    KeepTextsApart(addTexts(Frame3, kEightPrincipleTexts));

    // Connected after the pages exist, so a change of the current tab while they are being added
    // does not reach the handler. The 0 is a filler: SSTab1_Click ignores its argument and asks
    // the tab widget.
    connect(SSTab1, &QTabWidget::currentChanged, this, guard([this] { SSTab1_Click(0); }));
    connect(Command1, &chameleonButton::Click, this, guard([this] { Command1_Click(); }));
    connect(Command2, &chameleonButton::Click, this, guard([this] { Command2_Click(); }));
    connect(Command3, &chameleonButton::Click, this, guard([this] { Command3_Click(); }));
    connect(Command4, &chameleonButton::Click, this, guard([this] { Command4_Click(); }));
    connect(Command5, &chameleonButton::Click, this, guard([this] { Command5_Click(); }));
    connect(Command6, &chameleonButton::Click, this, guard([this] { Command6_Click(); }));
}

void theory::Form_Load() {
    CenterForm(*this);
    {
        // Without the blocker, going back from another tab would run SSTab1_Click and load the
        // first picture a second time. The block ends with the braces.
        const QSignalBlocker quiet(SSTab1);
        SSTab1->setCurrentIndex(0);
    }
    // A picture that cannot be shown is reported; the window opens all the same.
    reported([this] { ShowProgramFolderPicture(kYinYang1, Image1); });
    // Reported separately from the picture before it, so a failure there does not keep this one
    // from being tried.
    reported([this] { ShowProgramFolderPicture(kEightPrinciples, Image14); });
}

// Selecting the first tab again puts yinyang1.jpg back even if Image5 had changed Image1. Index 2,
// and -1 when no tab is current, load nothing.
void theory::SSTab1_Click(int) {
    switch (SSTab1->currentIndex()) {
    case 0:
        ShowProgramFolderPicture(kYinYang1, Image1);
        break;
    case 1:
        ShowProgramFolderPicture(kFiveElements, Image2);
        break;
    default:
        break;
    }
}

// Both pictures go to Image1, each replacing the other; a number other than 3 or 5 does nothing.
void theory::Image_Click(int number) {
    if (number == 3) ShowProgramFolderPicture(kYinYang1, Image1);
    if (number == 5) ShowProgramFolderPicture(kYinYang2, Image1);
}

// The map gives a null pointer for a number it does not hold, so an unknown number is passed over.
void theory::Image_MouseDown(int number) {
    if (Thumbnail* t = Thumbnails.value(number)) t->showPressedFace();
}

void theory::Image_MouseUp(int number) {
    if (Thumbnail* t = Thumbnails.value(number)) t->showNormalFace();
}

// The path is put together at each call from the program folder then set in AppSettings; the three
// More buttons differ just in the keyword they pass.
void theory::showHelp(const QString& keyword) {
    Help::show(fileInDir(AppSettings.AppDir, QStringLiteral("theory.hlp")), Help::Key, keyword);
}

void theory::Command2_Click() {
    showHelp(QStringLiteral("Yinyang"));
}

void theory::Command4_Click() {
    showHelp(QStringLiteral("Five"));
}

void theory::Command5_Click() {
    showHelp(QStringLiteral("Diff"));
}

void theory::Command1_Click() {
    Unload();
}

void theory::Command3_Click() {
    Unload();
}

void theory::Command6_Click() {
    Unload();
}
