// A shared integer (score, level, block count, spawn chance): one instance is handed to
// every component that reads or writes it, and they hear its changes through
// onValueChanged, synchronously and in subscription order.
#pragma once

#include "platform/core/Event.h"

#include <cstdint>

namespace Game {

class IntVariable {
public:
    IntVariable() = default;
    // A variable as it stands once loaded: the live value starts at the initial value.
    explicit IntVariable(int32_t initial) : initialValue(initial), runtimeValue(initial) {}
    IntVariable(const IntVariable&) = delete;
    IntVariable& operator=(const IntVariable&) = delete;

    int32_t initialValue = 0;
    int32_t runtimeValue = 0;
    platform::Event<int32_t> onValueChanged;

    void Add() { Add(1); }
    // Wraps around on overflow, as 32-bit arithmetic does, instead of saturating.
    void Add(int32_t value);
    // Notifies even when the value is unchanged.
    void Set(int32_t value);

    // The loader calls these around the asset's stored form: loading resets the live value
    // without notifying anyone; saving stores nothing of it.
    void OnAfterDeserialize() { runtimeValue = initialValue; }
    void OnBeforeSerialize() {}
};

} // namespace Game
