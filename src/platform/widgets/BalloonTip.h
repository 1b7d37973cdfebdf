#pragma once
// A balloon hint: a frameless popup with a header, an icon and a pointer to a control,
// shown for a given time. It stays up when its control takes the focus.

#include <QPointer>
#include <QWidget>

class QLabel;
class QPainterPath;
class QTimer;

class BalloonTip : public QWidget
{
    Q_OBJECT
public:
    enum class Icon
    {
        None,
        Error,
        Information,
        Question,
        Warning
    };

    explicit BalloonTip(QWidget *parent = nullptr);
    ~BalloonTip() override;

    // Shows the balloon pointing at the control for ms milliseconds (replaces any shown one).
    void showAt(QWidget *control, const QString &header, const QString &text, Icon icon, int ms);
    void hideBalloon();

    QString header() const;
    QString text() const;
    Icon icon() const { return m_icon; }
    QWidget *target() const { return m_target; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override; // a click dismisses it

private:
    QLabel *m_header = nullptr;
    QLabel *m_text = nullptr;
    QLabel *m_iconLabel = nullptr;
    QTimer *m_timer = nullptr;
    QPointer<QWidget> m_target;
    Icon m_icon = Icon::None;
    bool m_pointerUp = true;
    int m_pointerX = 0; // tip of the pointer, from the balloon's left edge

    QPainterPath outline() const;
};
