// The forms layer: default instances, Load/Hide/Unload, the modal loop, title-bar close, Esc.
#include "platform/forms/form.h"
#include "platform/forms/handler.h"
#include "platform/forms/key_press.h"
#include "platform/forms/send_keys.h"
#include "platform/system/system.h"
#include "support/test_support.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>

// Exercises the forms layer through small Form subclasses: one that counts its loads and title-bar
// exits, an MDI child, and one that unloads itself during its load. The tests obtain windows
// through forms::get or by name, drive them, and then check visibility, loaded state and counters.
// Loaded windows are state shared by the whole process, so cleanup calls resetProgram between
// tests. A name that a test registers is taken out again at the end of that same test.
class Sample : public Form {
    Q_OBJECT
  public:
    Sample() : Form(QStringLiteral("Sample")) {
        box = new QLineEdit(this);
        other = new QLineEdit(this);
    }
    void Form_Load() override { ++loads; }
    void titleBarClose() override { ++exitPath; }
    QLineEdit* box;
    QLineEdit* other;
    int loads = 0;
    int exitPath = 0;
};

class Child : public Form {
    Q_OBJECT
  public:
    Child() : Form(QStringLiteral("Child"), Kind::MdiChild) {}
};

// A window whose Load hands the flow on at once and unloads itself.
class PassOn : public Form {
    Q_OBJECT
  public:
    PassOn() : Form(QStringLiteral("PassOn")) {}
    void Form_Load() override { Unload(); }
};

class TestForms : public QObject {
    Q_OBJECT
  private slots:
    void cleanup() { resetProgram(); }

    void defaultInstanceLoadsOnceAndUnloadForgets() {
        Sample& a = forms::get<Sample>();
        QCOMPARE(a.loads, 1);
        a.box->setText(QStringLiteral("kept"));
        a.Hide();
        QCOMPARE(&forms::get<Sample>(), &a);
        QCOMPARE(forms::get<Sample>().box->text(), QStringLiteral("kept"));
        QCOMPARE(a.loads, 1);
        a.Unload();
        QVERIFY(!forms::isLoaded<Sample>());
        Sample& b = forms::get<Sample>();
        // The counter belongs to the instance, so 1 here means the new object ran its own load
        // once, not that the load count started over.
        QCOMPARE(b.loads, 1);
        QCOMPARE(b.box->text(), QString()); // loaded afresh
        forms::unload<Sample>();
        forms::unload<Sample>(); // unloading a window that is not loaded does nothing
        QVERIFY(!forms::isLoaded<Sample>());
    }

    void aWindowUnloadedByItsLoadIsNotShown() {
        forms::registerForm(QStringLiteral("PassOn"), [] { return new PassOn(); });
        Form* f = forms::getByName(QStringLiteral("PassOn"));
        // The pointer comes back although the load has already unloaded the window, and it must
        // stay usable because Show is called on it next.
        QVERIFY(f && !forms::isLoaded(QStringLiteral("PassOn")));
        f->Show(0);
        QVERIFY(!f->isVisible());
        forms::unregisterForm(QStringLiteral("PassOn"));
    }

    void windowsReachedByName() {
        QVERIFY(forms::getByName(QStringLiteral("Nobody")) == nullptr);
        forms::registerForm(QStringLiteral("Sample"), [] { return new Sample(); });
        Form* f = forms::getByName(QStringLiteral("Sample"));
        QVERIFY(f);
        QCOMPARE(f, static_cast<Form*>(&forms::get<Sample>()));
        forms::unregisterForm(QStringLiteral("Sample"));
    }

    void modalShowWaitsUntilHiddenOrUnloaded_data() {
        QTest::addColumn<bool>("unload");
        QTest::newRow("hide") << false;
        QTest::newRow("unload") << true;
    }
    void modalShowWaitsUntilHiddenOrUnloaded() {
        QFETCH(bool, unload);
        Sample& s = forms::get<Sample>();
        bool ranWhileModal = false;
        // Show(1) does not return until the window is hidden or unloaded, so the timer has to be
        // queued before it. The captured locals outlive the callback for the same reason.
        QTimer::singleShot(20, &s, [&] {
            ranWhileModal = s.isShown();
            unload ? s.Unload() : s.Hide();
        });
        s.Show(1);
        QVERIFY(ranWhileModal);
        QCOMPARE(forms::isLoaded<Sample>(), !unload);
    }

    void titleBarCloseTakesTheWindowsExitPath() {
        Sample& s = forms::get<Sample>();
        s.Show();
        // Sample's titleBarClose only counts, so the window must still be loaded afterwards.
        s.close();
        QCOMPARE(s.exitPath, 1);
        QVERIFY(forms::isLoaded<Sample>());
    }

    void escapeDoesNothing() {
        Sample& s = forms::get<Sample>();
        s.Show();
        QTest::keyClick(&s, Qt::Key_Escape);
        QVERIFY(s.isShown());
        QCOMPARE(s.exitPath, 0);
    }

    void mdiChildLivesInTheMainFrame() {
        QMdiArea area;
        forms::setMdiArea(&area);
        Child& c = forms::get<Child>();
        c.Show();
        QCOMPARE(area.subWindowList().size(), 1);
        QVERIFY(c.frameWidget() != &c);
        c.Unload();
        // No event loop runs between Unload and the count, so the deferred deletion of the
        // subwindow has to be delivered by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(area.subWindowList().size(), 0);
        // The area is a local object, so the forms layer must let go of it before the test
        // returns.
        forms::setMdiArea(nullptr);
    }

    void keyPressHandlerRefusesAndSendKeysTabs() {
        Sample& s = forms::get<Sample>();
        s.Show();
        // The handler gets the key by reference, and setting it to 0 swallows the key: typing a,
        // x, b leaves "ab".
        onKeyPress(s.box, [&](int& k) {
            if (k == 'x') k = 0;
            if (k == 13) SendKeys(QStringLiteral("{TAB}"), s.box);
        });
        s.box->setFocus();
        QTest::keyClicks(s.box, QStringLiteral("axb"));
        QCOMPARE(s.box->text(), QStringLiteral("ab"));
        QTest::keyClick(s.box, Qt::Key_Return);
        // Where the test window never becomes active there is no focus widget, and that case is
        // accepted too.
        QVERIFY(s.other->hasFocus() || QApplication::focusWidget() == nullptr);
    }

    void failuresInHandlersAreReportedNotThrown() {
        FakeUi ui;
        guarded([] {
            throw AppError(3021, QStringLiteral("DAO.Recordset"), QStringLiteral("No current record."));
        });
        QCOMPARE(ui.messages.size(), size_t(1));
        guarded([] { EndProgram(0); });
        QVERIFY(programExiting());
        QCOMPARE(ui.system.exits, QList<int>{0});
    }
};

QTEST_MAIN(TestForms)
#include "test_forms.moc"
