// A COM object held by the test, released when the pointer goes.
#pragma once

#include <utility>

template <class TInterface>
class TComPointer {
public:
    TComPointer() = default;
    // Takes over the caller's reference without AddRef, so the caller must not release it too.
    explicit TComPointer(TInterface* object) : Object(object) {}
    ~TComPointer()
    {
        if (Object)
            Object->Release();
    }
    TComPointer(TComPointer&& other) noexcept : Object(std::exchange(other.Object, nullptr)) {}
    TComPointer& operator=(TComPointer&& other) noexcept
    {
        // The object held before moves into other and is released when other is destroyed.
        std::swap(Object, other.Object);
        return *this;
    }

    TInterface* operator->() const { return Object; }
    TInterface* Get() const { return Object; }
    explicit operator bool() const { return Object != nullptr; }
    // Call this only while empty: a pointer written through it replaces Object without a Release.
    void** Out() { return reinterpret_cast<void**>(&Object); }

private:
    TInterface* Object = nullptr;
};
