#pragma once

#include <QCoreApplication>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/sheets/layer_sheet.h"
#include "forms/main/command_host.h"
#include "forms/main/sheets/picture_dialog.h"
#include "platform/clock.h"

class QPagedPaintDevice;
class QPrinter;

namespace keyloom {

class MainWindow;

// Shows Qt's print dialog for printer over parent; true when the user chose to print.
using PrintDialogRunner = std::function<bool(QPrinter& printer, QWidget* parent)>;
bool RunQtPrintDialog(QPrinter& printer, QWidget* parent);

// File > Print... and File > Export Picture...: layer sheets of the current key map, one page
// per layer when printed or written as PDF, the current layer as SVG or PNG.
class SheetCommands {
    Q_DECLARE_TR_FUNCTIONS(SheetCommands)

  public:
    SheetCommands(CommandHost& host, PictureChooser& chooser, PrintDialogRunner printDialog,
                  SaveClock clock);

    void Print();
    void ExportPicture();

    // The sheets of the given layers; empty (after a message) when there is nothing to draw.
    std::vector<LayerSheet> Sheets(const std::vector<int>& layers, const QString& title);
    // What the sheets' header says about the marks.
    static QString Note(FirmwareType firmwareType);
    // Paints the sheets one per page of device; false when the device cannot be painted on.
    static bool PaintPages(QPagedPaintDevice& device, const std::vector<LayerSheet>& sheets,
                           const QString& note);

  private:
    std::vector<int> AllLayers() const;
    int CurrentLayer() const;
    bool WritePicture(const std::string& name, PictureFormat format);

    CommandHost& m_host;
    PictureChooser& m_chooser;
    PrintDialogRunner m_printDialog;
    SaveClock m_clock;
};

struct SheetServices {
    std::unique_ptr<PictureChooser> chooser;  // frmExportPicture when empty
    PrintDialogRunner printDialog;            // Qt's print dialog when empty
    SaveClock clock = CurrentSaveMoment;
};

// Connects mnuPrint and mnuExportPicture of the window; the commands live as long as it.
SheetCommands& AttachSheetCommands(MainWindow& window, SheetServices services = {});

}  // namespace keyloom
