#pragma once

#include <QString>

#include "core/version.h"

namespace keyloom {

// The fixed texts of the about window.
struct AboutTexts {
    QString title;  // "Yrk Keyloom (v1.6.458)"
    QString author;
    QString contact;
    QString terms;    // without a trailing line break
    QString warning;  // without a trailing line break
    QString closing1;
    QString closing2;
};

// "Yrk Keyloom (v" + major.minor.revision + ")".
QString AboutTitle(const ProgramVersion& version);

AboutTexts MakeAboutTexts(const ProgramVersion& version);

}  // namespace keyloom
