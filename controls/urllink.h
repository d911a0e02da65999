#pragma once
// The hyperlink label: a line of text that opens its address on a left press.

#include "app/model.h"

#include <QLabel>
#include <QMap>
#include <QString>
#include <QVariant>
#include <QWidget>

namespace vs {

// The named values a host keeps for a placed instance; keys match without regard to case.
class PropertyBag {
public:
    PropertyBag() = default;
    explicit PropertyBag(std::span<const StoredValue> stored);
    bool contains(const QString &key) const { return m_values.contains(key.toLower()); }
    QVariant read(const QString &key, const QVariant &defaultValue) const;
    // A value equal to its default is not stored.
    void write(const QString &key, const QVariant &value, const QVariant &defaultValue);
    QStringList keys() const { return m_values.keys(); }

private:
    QMap<QString, QVariant> m_values;
};

struct PropertyInfo {
    const char *name;
    const char *category;
    const char *description;
};

class URLLink : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE setText)
    Q_PROPERTY(QString URL READ URL WRITE setURL)
    Q_PROPERTY(bool ShowToolTip READ ShowToolTip WRITE setShowToolTip)

public:
    static inline const QString DefaultText = QStringLiteral("Brennik Home Page");
    static inline const QString DefaultURL = QStringLiteral("http://brennik.example.org/");
    static const PropertyInfo Properties[3];
    // Extents are stored in hundredths of a millimetre.
    static constexpr int extent(int twips) { return (twips * 2540 + 720) / 1440; }

    explicit URLLink(QWidget *parent = nullptr);

    QString Text() const;
    void setText(const QString &sText);
    QString URL() const { return m_url; }
    void setURL(const QString &sURL);
    bool ShowToolTip() const { return m_showToolTip; }
    void setShowToolTip(bool bShowToolTip);

    void InitProperties();
    void ReadProperties(const PropertyBag &bag);
    void WriteProperties(PropertyBag &bag) const;

    QLabel *label() const { return lblURL; }
    void lblURL_MouseDown(int Button, int Shift, float X, float Y);

signals:
    // Raised before anything opens: a receiver may set Cancel, or replace URL for this press only.
    // Connect directly: the receiver writes through the references.
    void GoToURL(QString &URL, bool &Cancel);
    void propertyChanged(const QString &name);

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
