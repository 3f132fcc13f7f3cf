/*
 * Wraps QColorDialog::getColor as a ColorChooser, turning the invalid colour it returns on cancel
 * into nullopt.
 */
#include "forms/rgb/color_chooser.h"

#include <QColorDialog>

namespace keyloom {

ColorChooser QtColorChooser() {
    return [](const QColor& initial, QWidget* parent) -> std::optional<QColor> {
        const QColor chosen = QColorDialog::getColor(initial, parent);
        if (!chosen.isValid()) return std::nullopt;
        return chosen;
    };
}

}  // namespace keyloom
