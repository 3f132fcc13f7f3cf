#pragma once

#include <QString>
#include <deque>
#include <vector>

#include "forms/fileselect/file_chooser.h"

namespace keyloom::testing {

// Answers the file chooser from a script and remembers how it was asked.
class ScriptedChooser final : public FileChooser {
  public:
    struct Call {
        ChooserMode mode;
        QString proposed;
    };
    explicit ScriptedChooser(std::deque<QString>& names) : m_names(names) {}
    ScriptedChooser(std::deque<QString>& names, std::vector<Call>& calls)
        : m_names(names), m_calls(&calls) {}
    QString Choose(ChooserMode mode, const QString& proposed) override {
        if (m_calls) m_calls->push_back({mode, proposed});
        if (m_names.empty()) return {};
        const QString name = m_names.front();
        m_names.pop_front();
        return name;
    }

  private:
    std::deque<QString>& m_names;
    std::vector<Call>* m_calls = nullptr;
};

}  // namespace keyloom::testing
