// Commands of the main window's own menus: File > New, the Firmware Type and Layout menus,
// and Exit.

#include <algorithm>

#include "core/catalogue/catalogue.h"
#include "core/catalogue/load_template.h"
#include "core/catalogue/new_firmware.h"
#include "core/layouts/layout_table.h"
#include "forms/common/language.h"
#include "forms/main/main_menus.h"
#include "forms/main/main_window.h"
#include "forms/shared/step_names.h"
#include "forms/main/undo/undo_history.h"

namespace keyloom {

void MainWindow::ConnectCommands() {
    for (const FirmwareChoice& choice : FirmwareChoices()) {
        QAction* entry = action(QString::fromStdString(choice.newMenuControl));
        const FirmwareChoice* c = &choice;
        connect(entry, &QAction::triggered, this, [this, c] { RunNewCommand(*c); });
    }
    // Firmware Type entries of the original firmwares; "Yrk Custom" has no command.
    for (const FirmwareFacts& f : FirmwareFactsTable()) {
        if (!IsOriginalFirmware(f.type)) continue;
        const FirmwareType type = f.type;
        connect(action(QString::fromUtf8(f.typeMenuEntry)), &QAction::triggered, this,
                [this, type] { ChooseFirmwareType(type); });
    }
    for (const FirmwareChoice& l : FirmwareChoices()) {
        if (l.layoutCommand == LayoutCommand::None) continue;
        const LayoutId layoutId = l.layoutId;
        connect(action(QString::fromStdString(l.layoutMenuControl)), &QAction::triggered, this,
                [this, layoutId] { ChooseLayout(layoutId); });
    }
    MarkNewEntries();
    // The Layer entries belong to the layer strip of the views, which receives them in parts().
    connect(action(QStringLiteral("mnuExit")), &QAction::triggered, this, &MainWindow::Exit);
    // Help > Language: the choice is kept for the next start and every open window follows.
    const std::pair<const char*, UiLanguage> languages[] = {
        {"mnuLanguageKorean", UiLanguage::Korean}, {"mnuLanguageEnglish", UiLanguage::English}};
    for (const auto& [name, language] : languages)
        connect(action(QString::fromUtf8(name)), &QAction::triggered, this, [language] {
            SaveLanguage(language);
            if (language != CurrentLanguage()) ApplyLanguage(language);
        });
}

void MainWindow::MarkNewEntries() {
    const TemplateSet& templates = m_state.templates ? *m_state.templates : TemplateSet::Builtin();
    const auto& replaced = templates.ReplacedNames();
    for (const FirmwareChoice& choice : FirmwareChoices()) {
        const std::string_view code = CodeTemplateOf(choice, m_state.flags);
        const bool own = std::find(replaced.begin(), replaced.end(), code) != replaced.end();
        QAction* entry = action(QString::fromStdString(choice.newMenuControl));
        // After a tab the mark stands in the menu's right column.
        entry->setText(QString::fromStdString(choice.newMenuCaption) + QLatin1Char('\t') +
                       (own ? tr("templates 폴더") : tr("대체 코드")));
        entry->setToolTip(own ? tr("templates 폴더의 제조사 펌웨어로 만듭니다.")
                              : tr("프로그램에 들어 있는 대체 템플릿으로 만듭니다: 편집은 되지만 "
                                   "플래시할 수 없습니다."));
    }
    menu(QStringLiteral("mnuNew"))->setToolTipsVisible(true);
}

bool MainWindow::RunNewCommand(const FirmwareChoice& choice) {
    // The catalogue's titles read "<firmware> 키맵 설정"; the firmware's name is data.
    QString title = QString::fromStdString(choice.confirmTitle);
    const QString setup = QStringLiteral(" 키맵 설정");
    if (title.endsWith(setup)) title = tr("%1 키맵 설정").arg(title.chopped(setup.size()));
    if (!ConfirmDiscardChanges(title)) return false;
    // A new image starts as the program does: the Yrk Custom palette's target is the first key
    // of the layout, and the redraw below shows it selected. (A position kept from the previous
    // image would take the next palette click without being shown.)
    if (choice.firmwareType == firmware::kYrkCustom)
        if (const LayoutView* view = LayoutViewOf(choice.layoutId); view && !view->order.empty())
            m_state.selectedPosition = view->order.front();
    m_views->FillLayerList(choice.firmwareType);
    // Template, key-map read (which recognises the image again) and the dirty flags.
    FinishKeymapRead(NewFirmware(m_state, choice));
    m_views->HighlightPosition(-1);
    m_views->RefreshSourceView();
    // The new image comes from no file, and has no version of a file in the caption.
    SetFileLocation(QString());
    SetCaption(QString::fromStdString(m_state.windowTitle));
    RefreshStatus();
    // A new document: nothing before it can be undone.
    m_history->Clear();
    return true;
}

bool MainWindow::NewForFirmwareId(const std::string& id) {
    const FirmwareChoice* choice = ChoiceByFirmwareId(id);
    return choice && choice->firmwareType == firmware::kYrkCustom && RunNewCommand(*choice);
}

void MainWindow::FinishKeymapRead(KeymapReadStatus status) {
    switch (status) {
        case KeymapReadStatus::Recognised:
            m_views->FillLayerList(m_state.firmwareType());
            m_views->PreparePalette();
            break;
        case KeymapReadStatus::NotRecognised:
            m_dialogs.Inform(tr("형식이 맞지 않습니다."), tr("File Open"), DialogIcon::Exclamation);
            break;
        case KeymapReadStatus::Malformed:
            m_dialogs.Inform(tr("형식이 맞지 않습니다."), tr("배열 설정"), DialogIcon::Exclamation);
            break;
    }
}

void MainWindow::ChooseFirmwareType(FirmwareType firmwareType) {
    // Keeps the key map, layout, layer list and dirty flags: the next Save writes the current
    // key map into the newly chosen firmware.
    const QString step =
        StepName(steps::kFirmwareType, QString::fromStdString(FirmwareName(firmwareType)));
    RecordDocumentChange(step, [&] {
        if (!ChangeFirmwareType(m_state, firmwareType)) return;
        m_views->RefreshSourceView();
    });
    // The refresh that follows every menu command rebuilds the menus for the new type, of which
    // the document told.
}

void MainWindow::ChooseLayout(LayoutId layoutId) {
    const QString step = StepName(steps::kLayout, QString::fromStdString(LayoutName(layoutId)));
    RecordDocumentChange(step, [&] {
        const FirmwareChoice* row = LayoutRowOf(layoutId);
        if (!row) return;
        // Gorsk, Tessit and Nubra share their key maps' places: only the picture changes.
        if (row->layoutCommand == LayoutCommand::Picture) {
            m_state.ChangeLayout(row->layoutId);
            return;
        }
        // A custom layout on a Yrk Custom image: the ID record names the new layout; the code,
        // the key map and the rest of the image stay.
        if (!ChangeCustomLayout(m_state, layoutId)) return;
        m_views->RefreshSourceView();
    });
    RefreshStatus();
}

}  // namespace keyloom
