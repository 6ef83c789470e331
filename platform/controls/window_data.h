// Per-window data of a control class, keyed by window handle.
//
// A control's state is held by shared pointer: a handler takes its own reference for as long as
// it runs, so a parent that destroys the control inside a notification (and with it, on
// WM_NCDESTROY, the table's reference) cannot leave the running handler with freed state. The
// handler then sees IsWindow fail and returns without touching the window again.
#pragma once

#include <memory>
#include <unordered_map>

#include "win16.h"

namespace plat::controls {

template <class T>
class WindowData {
public:
    std::shared_ptr<T> Find(HWND hwnd) const {
        auto it = map_.find(hwnd);
        return it == map_.end() ? nullptr : it->second;
    }
    std::shared_ptr<T> Create(HWND hwnd) { return map_[hwnd] = std::make_shared<T>(); }
    void Remove(HWND hwnd) { map_.erase(hwnd); }
    void Clear() { map_.clear(); }

private:
    std::unordered_map<HWND, std::shared_ptr<T>> map_;
};

}  // namespace plat::controls
