#pragma once

#include <QString>

namespace keyloom {

// The question every destructive command asks first: when a dirty flag is set, Yes goes on,
// anything else cancels and changes nothing. Going on clears KeymapDirty only.
class DiscardQuestion {
  public:
    virtual ~DiscardQuestion() = default;
    virtual bool ConfirmDiscardChanges(const QString& title) = 0;
};

}  // namespace keyloom
