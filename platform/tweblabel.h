#pragma once
// Link label: a caption that opens its address in the desktop's browser
// when clicked, underlined while the pointer is over it.

#include <QLabel>

class TWebLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString URL READ URL WRITE setURL)
    Q_PROPERTY(QString caption READ Caption WRITE setCaption)

public:
    explicit TWebLabel(QWidget* parent = nullptr);

    QString URL() const { return url_; }
    void setURL(const QString& url) { url_ = url; }
    QString Caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }

signals:
    // Fires on a click, before the address is opened.
    void OnClick();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void setUnderlined(bool on);

    QString url_;
};
