#ifndef CEF_INCLUDE_INTERNAL_CEF_PTR_H_
#define CEF_INCLUDE_INTERNAL_CEF_PTR_H_

#include <cstddef>
#include <utility>

// Smart pointer for reference-counted engine objects. Holding a non-null
// CefRefPtr means holding exactly one reference.
template <class T>
class CefRefPtr {
 public:
  CefRefPtr() = default;
  CefRefPtr(std::nullptr_t) {}  // NOLINT: null converts implicitly.
  CefRefPtr(T* p) : ptr_(p) {   // NOLINT: raw pointers convert implicitly.
    if (ptr_)
      ptr_->AddRef();
  }
  CefRefPtr(const CefRefPtr& other) : CefRefPtr(other.ptr_) {}
  template <class U>
  CefRefPtr(const CefRefPtr<U>& other)  // NOLINT: upcasts are implicit.
      : CefRefPtr(other.get()) {}
  CefRefPtr(CefRefPtr&& other) noexcept : ptr_(other.ptr_) {
    other.ptr_ = nullptr;
  }
  ~CefRefPtr() {
    if (ptr_)
      ptr_->Release();
  }

  CefRefPtr& operator=(CefRefPtr other) noexcept {
    std::swap(ptr_, other.ptr_);
    return *this;
  }

  T* get() const { return ptr_; }
  T& operator*() const { return *ptr_; }
  T* operator->() const { return ptr_; }
  operator T*() const { return ptr_; }  // NOLINT: lets a pointer test as bool.

 private:
  T* ptr_ = nullptr;
};

#endif  // CEF_INCLUDE_INTERNAL_CEF_PTR_H_
