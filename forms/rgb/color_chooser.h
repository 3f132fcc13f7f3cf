#pragma once

#include <QColor>
#include <functional>
#include <optional>

class QWidget;

namespace keyloom {

// Asks the user for a colour, starting from initial; nullopt when the user cancels. The
// program uses the platform colour dialog; tests answer without a dialog.
using ColorChooser = std::function<std::optional<QColor>(const QColor& initial, QWidget* parent)>;

// Qt's colour dialog.
ColorChooser QtColorChooser();

}  // namespace keyloom
