#pragma once
// Multicast event. Listeners run in the order added; one removed during a raise is not called
// later in that raise; one added during a raise waits for the next raise; raises may nest.
// A listener with an owner handle is skipped and dropped once the owner is gone (a disabled
// owner is still called).
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/object.h"

namespace eng {

using EventToken = uint64_t;

template <class... Args>
class Event {
public:
    using Fn = std::function<void(Args...)>;

    EventToken add(Fn fn) { return addEntry(std::move(fn), std::nullopt); }
    template <class T>
    EventToken add(Fn fn, Ref<T> owner) {
        return addEntry(std::move(fn), Ref<Object>(owner.get() ? static_cast<Object*>(owner.get()) : nullptr));
    }
    bool remove(EventToken token) {
        for (auto& e : entries_)
            if (e.token == token && !e.removed) {
                e.removed = true;
                compact();
                return true;
            }
        return false;
    }
    void removeAll() {
        for (auto& e : entries_) e.removed = true;
        compact();
    }
    size_t count() const {
        size_t n = 0;
        for (auto& e : entries_)
            if (!e.removed) ++n;
        return n;
    }
    void invoke(Args... args) {
        ++depth_;
        const size_t n = entries_.size();
        for (size_t i = 0; i < n && i < entries_.size(); ++i) {
            if (entries_[i].removed) continue;
            if (entries_[i].owner && !entries_[i].owner->get()) {
                entries_[i].removed = true;
                continue;
            }
            Fn fn = entries_[i].fn; // the entry may move if a listener adds another
            fn(args...);
        }
        --depth_;
        compact();
    }
    void operator()(Args... args) { invoke(args...); }

private:
    struct Entry {
        EventToken token;
        Fn fn;
        std::optional<Ref<Object>> owner;
        bool removed = false;
    };
    EventToken addEntry(Fn fn, std::optional<Ref<Object>> owner) {
        EventToken t = ++nextToken_;
        entries_.push_back(Entry{t, std::move(fn), std::move(owner)});
        return t;
    }
    void compact() {
        if (depth_ > 0) return;
        std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    }
    std::vector<Entry> entries_;
    EventToken nextToken_ = 0;
    int depth_ = 0;
};

} // namespace eng
