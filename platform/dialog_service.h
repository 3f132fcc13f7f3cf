#pragma once

#include <QString>

namespace keyloom {

enum class DialogIcon { None, Information, Exclamation, Critical, Question };
enum class DialogButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class DialogAnswer { Ok, Cancel, Yes, No };

// Every message box and question of the program goes through this service: the program shows
// Qt message boxes, tests answer from a script.
class DialogService {
  public:
    virtual ~DialogService() = default;

    virtual DialogAnswer Show(const QString& text, const QString& title, DialogIcon icon,
                              DialogButtons buttons, DialogAnswer defaultButton) = 0;

    // A message with an OK button.
    void Inform(const QString& text, const QString& title, DialogIcon icon) {
        Show(text, title, icon, DialogButtons::Ok, DialogAnswer::Ok);
    }
    // A Yes/No question with No as the default button; true for Yes.
    bool AskYesNo(const QString& text, const QString& title,
                  DialogIcon icon = DialogIcon::Question) {
        return Show(text, title, icon, DialogButtons::YesNo, DialogAnswer::No) == DialogAnswer::Yes;
    }
};

// The title of a box that has none of its own.
inline const QString kProgramTitle = QStringLiteral("Yrk Keyloom");

}  // namespace keyloom
