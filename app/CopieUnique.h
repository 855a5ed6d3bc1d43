// Only one copy of the drill runs at a time: a lock file in the user's runtime
// folder. A lock left by a copy that was killed is stale and does not block.
#pragma once

#include <QLockFile>

#include <memory>

class CopieUnique {
public:
    // True when this process now holds the lock.
    bool Prendre();

private:
    std::unique_ptr<QLockFile> verrou_;
};
