#pragma once
// A folder held open by a handle since the program first opened it. Its path may later name
// another folder (this one deleted and a new one made at the path, perhaps by another user):
// whatever is written "in the folder at that path" still goes through the handle, into this
// folder, or, once it is deleted, nowhere.
#include <memory>
#include <string>

#include "fileio/UniqueFd.h"

namespace fileio {

class HeldFolder {
public:
    // Takes `handle` (an O_PATH handle of the folder) and makes the folder known by `nativePath`
    // for Find() for as long as the returned object lives.
    static std::shared_ptr<const HeldFolder> Hold(std::string nativePath, UniqueFd handle);
    // The held folder known by exactly `nativePath`, or nullptr.
    static std::shared_ptr<const HeldFolder> Find(const std::string& nativePath);

    HeldFolder(std::string nativePath, UniqueFd handle);
    HeldFolder(const HeldFolder&) = delete;
    HeldFolder& operator=(const HeldFolder&) = delete;

    int Fd() const { return handle_.Get(); }
    const std::string& NativePath() const { return nativePath_; }
    // The folder was deleted since it was opened: nothing can be written into it any more.
    bool Gone() const;
    // Its path still names this very folder.
    bool PathStillLeadsHere() const;

private:
    std::string nativePath_;
    UniqueFd handle_;
};

}  // namespace fileio
