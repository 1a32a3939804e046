#pragma once
// ENGINE_ASAN is 1 in builds with AddressSanitizer: gcc says so with
// __SANITIZE_ADDRESS__, clang only through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_ASAN 1
#endif
#endif
#ifndef ENGINE_ASAN
#define ENGINE_ASAN 0
#endif
