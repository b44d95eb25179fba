#pragma once

#include <QAccessible>
#include <QStringList>
#include <QWidget>

namespace tassula::testing {

// A button as a screen reader reads it when it takes the focus: the texts of
// the labels that label it, then its own name. Orca puts them on the braille
// line in that order, the display starting at the first.
inline QString ButtonReading(QWidget& button) {
    QAccessibleInterface* object = QAccessible::queryAccessibleInterface(&button);
    QStringList texts;
    for (const auto& [label, relation] : object->relations(QAccessible::Label)) {
        texts << label->text(QAccessible::Name);
    }
    texts << object->text(QAccessible::Name);
    return texts.join(QLatin1Char(' '));
}

}  // namespace tassula::testing
