// Ownership of the GDI objects the windows create themselves (fonts, brushes). A
// window's own are held by its TControl (OwnFont, OwnBrush), which frees them after
// the window.
#pragma once

#include "winlib/window/colors.h"

#include <windows.h>

#include <utility>

template <class THandle>
class TGdiObject {
public:
    TGdiObject() = default;
    explicit TGdiObject(THandle handle) noexcept : Handle(handle) {}
    ~TGdiObject() { Reset(); }
    TGdiObject(TGdiObject&& other) noexcept : Handle(std::exchange(other.Handle, nullptr)) {}
    TGdiObject& operator=(TGdiObject&& other) noexcept
    {
        if (this != &other)
            Reset(std::exchange(other.Handle, nullptr));
        return *this;
    }
    TGdiObject(const TGdiObject&) = delete;
    TGdiObject& operator=(const TGdiObject&) = delete;

    THandle Get() const noexcept { return Handle; }
    void Reset(THandle handle = nullptr) noexcept
    {
        if (Handle)
            DeleteObject(Handle);
        Handle = handle;
    }

private:
    THandle Handle = nullptr;
};

// The system's own brush of a system colour: shared, never deleted.
inline HBRUSH SystemColorBrush(TColor systemColor)
{
    return GetSysColorBrush(static_cast<int>(systemColor & 0xFFu));
}

using TOwnedFont = TGdiObject<HFONT>;
using TOwnedBrush = TGdiObject<HBRUSH>;
