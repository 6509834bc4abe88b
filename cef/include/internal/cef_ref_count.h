#ifndef CEF_INCLUDE_INTERNAL_CEF_REF_COUNT_H_
#define CEF_INCLUDE_INTERNAL_CEF_REF_COUNT_H_

#include <atomic>
#include <cstdint>

// Thread-safe reference count shared by every interface of one object.
// Other engine threads may add and drop references, so changes are atomic;
// HasOneRef is a plain read.
class CefRefCount {
 public:
  CefRefCount() = default;
  CefRefCount(const CefRefCount&) = delete;
  CefRefCount& operator=(const CefRefCount&) = delete;

  void AddRef() const { count_.fetch_add(1, std::memory_order_relaxed); }

  // Answers true when the count has reached zero.
  bool Release() const {
    return count_.fetch_sub(1, std::memory_order_acq_rel) == 1;
  }

  bool HasOneRef() const { return count_.load(std::memory_order_acquire) == 1; }

 private:
  mutable std::atomic<int32_t> count_{0};
};

// Implements CefBase's three operations for |ClassName| with one count.
#define IMPLEMENT_REFCOUNTING(ClassName)          \
 public:                                          \
  void AddRef() const override {                  \
    ref_count_.AddRef();                          \
  }                                               \
  bool Release() const override {                 \
    if (ref_count_.Release()) {                   \
      delete static_cast<const ClassName*>(this); \
      return true;                                \
    }                                             \
    return false;                                 \
  }                                               \
  bool HasOneRef() const override {               \
    return ref_count_.HasOneRef();                \
  }                                               \
                                                  \
 private:                                         \
  CefRefCount ref_count_

#endif  // CEF_INCLUDE_INTERNAL_CEF_REF_COUNT_H_
