#pragma once
#if !__has_include("ui/on_demand.h")
#error "ui/on_demand.h is ruko_ui's: the target including it does not link ruko_ui"
#endif
// A window the first screen does not need, made when it is first used.
#include <functional>
#include <utility>

namespace ruko::ui {

// Holds one window: its maker runs on the first use (->, * or as a pointer)
// and never again, so the window keeps its state from then on as if it had
// been made at start-up. Without a maker it stays null.
template <class T>
class OnDemand {
public:
    void setMaker(std::function<T*()> make) { make_ = std::move(make); }
    bool made() const { return window_ != nullptr; }
    T* get() {
        if (!window_ && make_) window_ = make_();
        return window_;
    }
    T* operator->() { return get(); }
    T& operator*() { return *get(); }
    operator T*() { return get(); }

private:
    std::function<T*()> make_;
    T* window_ = nullptr;
};

}  // namespace ruko::ui
