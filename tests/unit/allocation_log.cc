/*
 * Replaces the global allocation operators so that blocks come from malloc and go back through
 * free. While logging is on, the shared allocation helper stamps each block with the platform's
 * current call count, until the fixed table is full. The queries then read the stamps gathered
 * since the last Enable.
 */
#include "tests/unit/allocation_log.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "tests/unit/recording_backend.h"

namespace ravelune_test {
namespace {

struct Stamp {
  const void* block;
  int high_dpi_calls;
};

// Fixed storage: operator new must not allocate to log itself.
constexpr size_t kCapacity = 1 << 16;
Stamp g_stamps[kCapacity];
size_t g_count = 0;
bool g_enabled = false;

void* Allocate(size_t size) {
  // malloc(0) may return null, which would look like exhaustion here, so an empty request asks for
  // one byte.
  void* block = std::malloc(size ? size : 1);
  if (!block)
    throw std::bad_alloc();
  if (g_enabled && g_count < kCapacity) {
    // Stop logging while reading the platform, whatever it does.
    g_enabled = false;
    g_stamps[g_count++] = {block,
                           RecordingPlatform::Get().high_dpi_support_calls};
    g_enabled = true;
  }
  return block;
}

}  // namespace

void AllocationLog::Enable() {
  // Old stamps need no wiping: readers stop at g_count.
  g_count = 0;
  g_enabled = true;
}

void AllocationLog::Disable() {
  g_enabled = false;
}

size_t AllocationLog::Blocks() {
  return g_count;
}

size_t AllocationLog::BlocksBefore(int high_dpi_calls) {
  return static_cast<size_t>(
      std::count_if(g_stamps, g_stamps + g_count, [&](const Stamp& stamp) {
        // With 1 as the argument this counts the stamps of 0, the blocks made before the first
        // call.
        return stamp.high_dpi_calls < high_dpi_calls;
      }));
}

}  // namespace ravelune_test

void* operator new(size_t size) {
  return ravelune_test::Allocate(size);
}

void* operator new[](size_t size) {
  return ravelune_test::Allocate(size);
}

void operator delete(void* block) noexcept {
  std::free(block);
}

void operator delete[](void* block) noexcept {
  std::free(block);
}

void operator delete(void* block, size_t) noexcept {
  std::free(block);
}

void operator delete[](void* block, size_t) noexcept {
  std::free(block);
}

// The standard library allocates through these too (temporary buffers);
// left to the sanitizer's own, their blocks would reach free() above.
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  // An exception leaving a noexcept function would end the process, so failure becomes null here.
  try {
    return ravelune_test::Allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void* operator new[](size_t size, const std::nothrow_t&) noexcept {
  try {
    return ravelune_test::Allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void operator delete(void* block, const std::nothrow_t&) noexcept {
  std::free(block);
}

void operator delete[](void* block, const std::nothrow_t&) noexcept {
  std::free(block);
}
