#pragma once

#include <QString>

#include "platform/dialog_service.h"

namespace keyloom::testing {

// Answers every box with its default button and records nothing: for benchmarks and pictures
// that no message may stop.
class DefaultAnswerDialogs final : public DialogService {
  public:
    DialogAnswer Show(const QString&, const QString&, DialogIcon, DialogButtons,
                      DialogAnswer defaultButton) override {
        return defaultButton;
    }
};

// Answers Yes to every question (Ok to a plain message), so that every command goes through.
class AgreeingDialogs final : public DialogService {
  public:
    DialogAnswer Show(const QString&, const QString&, DialogIcon, DialogButtons buttons,
                      DialogAnswer) override {
        return buttons == DialogButtons::Ok ? DialogAnswer::Ok : DialogAnswer::Yes;
    }
};

}  // namespace keyloom::testing
