#pragma once

#include <QCoreApplication>
#include <QString>

#include "platform/dialog_service.h"

namespace keyloom::upload {

// The upload window's own texts, in the window's translation context; Text() gives one in the
// language in force.

inline QString Text(const char* source) {
    return QCoreApplication::translate("keyloom::UploadWindow", source);
}

// A message box of the upload window: text, title and icon, translated when shown.
struct Message {
    const char* text;
    const char* title;
    DialogIcon icon;
};

inline constexpr const char* kWindowCaption =
    QT_TRANSLATE_NOOP("keyloom::UploadWindow", "Firmware Upload");
inline constexpr const char* kMenuConfirmTitle =
    QT_TRANSLATE_NOOP("keyloom::UploadWindow", "Firmware upload");
inline constexpr const char* kUploadTitle =
    QT_TRANSLATE_NOOP("keyloom::UploadWindow", "Firmware Upload");
inline constexpr const char* kStartTitle =
    QT_TRANSLATE_NOOP("keyloom::UploadWindow", "Starting the keyboard");

// The first caption is "1. DFU && Connect Check" with the ampersand doubled where a label reads
// "&" as an access key; Qt labels without a buddy show the text as it stands.
inline constexpr const char* kStepCaptions[3] = {
    QT_TRANSLATE_NOOP("keyloom::UploadWindow", "1. DFU & Connect Check"),
    QT_TRANSLATE_NOOP("keyloom::UploadWindow", "2. File Open"),
    QT_TRANSLATE_NOOP("keyloom::UploadWindow", "3. Firmware Upload > Restart"),
};

// The four failures of the connection check and the file choice.
inline constexpr Message kToolMissing{
    QT_TRANSLATE_NOOP("keyloom::UploadWindow", "DFU Programmer not found"),
    QT_TRANSLATE_NOOP("keyloom::UploadWindow", "Program check"), DialogIcon::Exclamation};
inline constexpr Message kCheckDriver{
    QT_TRANSLATE_NOOP("keyloom::UploadWindow", "Check Atmel USB driver"),
    QT_TRANSLATE_NOOP("keyloom::UploadWindow", "Program check"), DialogIcon::Exclamation};
inline constexpr Message kNoDevice{
    QT_TRANSLATE_NOOP("keyloom::UploadWindow", "Can not find the device"),
    QT_TRANSLATE_NOOP("keyloom::UploadWindow", "Connect"), DialogIcon::Exclamation};
inline constexpr Message kFileMissing{
    QT_TRANSLATE_NOOP("keyloom::UploadWindow", "can not find the file."),
    QT_TRANSLATE_NOOP("keyloom::UploadWindow", "Open file"), DialogIcon::Exclamation};

inline constexpr Message kUploadDone{
    QT_TRANSLATE_NOOP("keyloom::UploadWindow", "Firmware upload process completed"), kUploadTitle,
    DialogIcon::Information};

// Captions written into the log pane before each command, as the command window showed them.
inline constexpr const char* kCheckCaption =
    QT_TRANSLATE_NOOP("keyloom::UploadWindow", "1. DFU & Connect Check...");
inline constexpr const char* kEraseCaption =
    QT_TRANSLATE_NOOP("keyloom::UploadWindow", "3-1. erase flash...");
inline constexpr const char* kFlashCaption =
    QT_TRANSLATE_NOOP("keyloom::UploadWindow", "3-2. firmware write...");
inline constexpr const char* kResetCaption =
    QT_TRANSLATE_NOOP("keyloom::UploadWindow", "3-3. restart device...");
inline constexpr const char* kUploadDoneLine =
    QT_TRANSLATE_NOOP("keyloom::UploadWindow", "Firmware upload done.");
inline constexpr const char* kStartCaption =
    QT_TRANSLATE_NOOP("keyloom::UploadWindow", "Starting the keyboard...");

}  // namespace keyloom::upload
