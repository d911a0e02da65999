#pragma once
// The hyperlink label: a line of text that opens its address on a left press.

#include "app/model/model.h"

#include <QLabel>
#include <QString>
#include <QWidget>

namespace vs {

class URLLink : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE setText)
    Q_PROPERTY(QString URL READ URL WRITE setURL)
    Q_PROPERTY(bool ShowToolTip READ ShowToolTip WRITE setShowToolTip)

public:
    static inline const QString DefaultText = QStringLiteral("Brennik Home Page");
    static inline const QString DefaultURL = QStringLiteral("http://brennik.example.org/");

    explicit URLLink(QWidget *parent = nullptr);

    QString Text() const;
    void setText(const QString &sText);
    QString URL() const { return m_url; }
    void setURL(const QString &sURL);
    bool ShowToolTip() const { return m_showToolTip; }
    void setShowToolTip(bool bShowToolTip);

    // A new instance with nothing stored: the defaults.
    void InitProperties();
    // A placed instance, from what its row stores; what the row leaves out takes its default.
    void ReadProperties(const Link &stored);

    QLabel *label() const { return lblURL; }
    // Opens the address, after GoToURL; the pointer, the keyboard and a screen reader all come here.
    void open();

signals:
    // Raised before anything opens: a receiver may set Cancel, or replace URL for this press only.
    // Connect directly: the receiver writes through the references.
    void GoToURL(QString &URL, bool &Cancel);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void RefreshToolTip();

    QLabel *lblURL;
    QString m_url;
    bool m_showToolTip = false;
};

} // namespace vs
