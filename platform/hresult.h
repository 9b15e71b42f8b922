#pragma once
// The result of an operation of the shell or the URL service: S_OK, S_FALSE for
// "no more" or "no", anything else for a failure.

#include <cstdint>

using HRESULT = std::int32_t;

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005);
