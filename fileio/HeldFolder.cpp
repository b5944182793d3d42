/*
 * Keeps a process-wide list of folders held open, so that code knowing only a path can reach the
 * handle opened earlier. Hold() adds an entry and Find() looks it up, both under one mutex. The
 * list has weak pointers: callers of Hold() decide how long a folder stays known.
 */
#include "fileio/HeldFolder.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

namespace fileio {

namespace {

std::mutex& RegistryMutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<std::weak_ptr<const HeldFolder>>& Registry() {
    static std::vector<std::weak_ptr<const HeldFolder>> registry;
    return registry;
}

}  // namespace

HeldFolder::HeldFolder(std::string nativePath, UniqueFd handle)
    : nativePath_(std::move(nativePath)), handle_(std::move(handle)) {}

std::shared_ptr<const HeldFolder> HeldFolder::Hold(std::string nativePath, UniqueFd handle) {
    auto held = std::make_shared<const HeldFolder>(std::move(nativePath), std::move(handle));
    const std::lock_guard lock(RegistryMutex());
    auto& registry = Registry();
    // Entries of released folders are dropped here, so the list does not grow with every Hold().
    registry.erase(std::remove_if(registry.begin(), registry.end(), [](const auto& entry) { return entry.expired(); }),
                   registry.end());
    registry.push_back(held);
    return held;
}

std::shared_ptr<const HeldFolder> HeldFolder::Find(const std::string& nativePath) {
    const std::lock_guard lock(RegistryMutex());
    // The newest first: a folder held again at the same path stands for the current one.
    const auto& registry = Registry();
    for (auto entry = registry.rbegin(); entry != registry.rend(); ++entry) {
        // lock() keeps the folder alive while its path is compared and returned.
        if (auto held = entry->lock(); held && held->NativePath() == nativePath) {
            return held;
        }
    }
    return nullptr;
}

bool HeldFolder::Gone() const {
    struct stat folder {};
    return ::fstat(handle_.Get(), &folder) != 0 || folder.st_nlink == 0;
}

bool HeldFolder::PathStillLeadsHere() const {
    struct stat held {};
    struct stat named {};
    // An inode number is unique only within its device, so both must match.
    return ::fstat(handle_.Get(), &held) == 0 && ::stat(nativePath_.c_str(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

}  // namespace fileio
