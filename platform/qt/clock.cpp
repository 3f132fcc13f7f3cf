#include <QDateTime>

#include "platform/clock.h"

namespace keyloom {

SaveMoment CurrentSaveMoment() {
    const QDateTime now = QDateTime::currentDateTime();
    return {now.date().year(), now.date().month(),  now.date().day(),
            now.time().hour(), now.time().minute(), now.time().second()};
}

}  // namespace keyloom
