#pragma once

#include <QString>

#include "platform/dialog_service.h"

namespace keyloom::upload {

// A message box of the upload window: text, title and icon.
struct Message {
    QString text;
    QString title;
    DialogIcon icon;
};

inline const QString kWindowCaption = QStringLiteral("Firmware Upload");
inline const QString kMenuConfirmTitle = QStringLiteral("Firmware upload");
inline const QString kUploadTitle = QStringLiteral("Firmware Upload");
inline const QString kStartTitle = QStringLiteral("Starting the keyboard");

// The first caption is "1. DFU && Connect Check" with the ampersand doubled where a label reads
// "&" as an access key; Qt labels without a buddy show the text as it stands.
inline const QString kStepCaptions[3] = {
    QStringLiteral("1. DFU & Connect Check"),
    QStringLiteral("2. File Open"),
    QStringLiteral("3. Firmware Upload > Restart"),
};

// The four failures of the connection check and the file choice.
inline const Message kToolMissing{QStringLiteral("DFU Programmer not found"),
                                  QStringLiteral("Program check"), DialogIcon::Exclamation};
inline const Message kCheckDriver{QStringLiteral("Check Atmel USB driver"),
                                  QStringLiteral("Program check"), DialogIcon::Exclamation};
inline const Message kNoDevice{QStringLiteral("Can not find the device"), QStringLiteral("Connect"),
                               DialogIcon::Exclamation};
inline const Message kFileMissing{QStringLiteral("can not find the file."),
                                  QStringLiteral("Open file"), DialogIcon::Exclamation};

inline const Message kUploadDone{QStringLiteral("Firmware upload process completed"), kUploadTitle,
                                 DialogIcon::Information};

// Captions written into the log pane before each command, as the command window showed them.
inline const QString kCheckCaption = QStringLiteral("1. DFU & Connect Check...");
inline const QString kEraseCaption = QStringLiteral("3-1. erase flash...");
inline const QString kFlashCaption = QStringLiteral("3-2. firmware write...");
inline const QString kResetCaption = QStringLiteral("3-3. restart device...");
inline const QString kUploadDoneLine = QStringLiteral("Firmware upload done.");
inline const QString kStartCaption = QStringLiteral("Starting the keyboard...");

}  // namespace keyloom::upload
