#pragma once

#include "app/model/binding.h"

#include <QListWidget>

class QLineEdit;

namespace vs {

// A list of rows, each a line in bold and a line of text below it with some words marked. A screen
// reader reads each row as its plain words; Enter or a double click chooses a row.
class ListBox : public QListWidget {
    Q_OBJECT
public:
    ListBox(const Binding &binding, QWidget *parent);
    struct Row {
        QString heading;
        QString text;
        std::vector<std::pair<int, int>> marks; // stretches of the text, start and length
    };
    void setRows(const std::vector<Row> &rows);
    // A field that leads into the list: Down moves into it, Enter there chooses the current row, or
    // the first.
    void takeKeysFrom(QLineEdit *field);
    void choose(int row);
    // Where a row keeps its rich text, and the margin it is drawn inside.
    static constexpr int MarkedRole = Qt::UserRole + 1;
    static constexpr int Margin = 2;

protected:
    void focusInEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Binding m_binding;
};

} // namespace vs
