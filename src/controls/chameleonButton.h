#pragma once
// The program's button control. Provisional face: a plain button with the control's names,
// until the owner-drawn control replaces it.
#include <QString>
#include <QWidget>

class chameleonButton : public QWidget {
    Q_OBJECT
  public:
    explicit chameleonButton(QWidget* parent = nullptr);

    QString Caption() const { return m_caption; }
    void setCaption(const QString& caption);
    bool Enabled() const { return isEnabled(); }
    void setEnabledState(bool enabled) { setEnabled(enabled); }

  signals:
    void Click();

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void keyReleaseEvent(QKeyEvent*) override;

  private:
    QString m_caption;
    bool m_down = false;
};

// Creates a button with the program's standard look; position and size in twips.
chameleonButton* NewButton(QWidget* parent, const QString& name, const QString& caption, int left, int top,
                           int width, int height);
