#pragma once

#include <QString>
#include <deque>
#include <stdexcept>
#include <vector>

#include "platform/dialog_service.h"

namespace keyloom::testing {

// Records every box and answers questions from a script. A question with no scripted answer
// fails the test loudly instead of blocking.
class FakeDialogs final : public DialogService {
  public:
    struct Shown {
        QString text;
        QString title;
        DialogIcon icon;
        DialogButtons buttons;
        DialogAnswer defaultButton;
    };

    void Answer(DialogAnswer answer) { m_answers.push_back(answer); }

    DialogAnswer Show(const QString& text, const QString& title, DialogIcon icon,
                      DialogButtons buttons, DialogAnswer defaultButton) override {
        shown.push_back({text, title, icon, buttons, defaultButton});
        if (buttons == DialogButtons::Ok) return DialogAnswer::Ok;
        if (m_answers.empty()) throw std::logic_error("unanswered question: " + text.toStdString());
        const DialogAnswer a = m_answers.front();
        m_answers.pop_front();
        return a;
    }

    bool AllAnswered() const { return m_answers.empty(); }
    const Shown& Last() const { return shown.back(); }

    std::vector<Shown> shown;

  private:
    std::deque<DialogAnswer> m_answers;
};

}  // namespace keyloom::testing
