#pragma once

// Whether this build runs under AddressSanitizer, which reserves far more
// address space than a test's memory limit leaves: such tests skip there.
inline bool UnderAddressSanitizer()
{
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#endif
#endif
    return false;
}
