// Reads an executable's resources with Win32's own calls, loading the file
// as data the way Windows' shell does, and checks them against what the
// shell's executable must carry: manifest 1 identical to the given file,
// icon groups 100 and 101 of eight images each that Windows turns into
// icons at the sizes of the table, the same images in both groups, no
// resource of any other type and no version information.
//
// Usage: resource_checker.exe EXE MANIFEST
// Prints one line per check; the first failure ends the run with 1.

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

struct ExpectedImage {
  int size;
  int bits;
};

// The order in which both groups list their images.
constexpr ExpectedImage kImages[] = {{32, 4}, {16, 4},  {48, 8},  {32, 8},
                                     {16, 8}, {48, 32}, {32, 32}, {16, 32}};
// Must equal the number of entries in kImages; the loops, the expected group size and the icon ids
// 1 to 16 are worked out from it.
constexpr int kImageCount = 8;
constexpr WORD kGroups[] = {100, 101};
constexpr ULONG_PTR kTypes[] = {3, 14, 24};  // RT_ICON, RT_GROUP_ICON, ...
// Checked besides the comparison with the given file, so changing the manifest means changing this
// number too.
constexpr DWORD kManifestSize = 991;
// Icon format version that CreateIconFromResourceEx expects.
constexpr DWORD kIconVersion = 0x00030000;

#pragma pack(push, 2)
struct GroupHeader {
  WORD reserved;
  WORD type;
  WORD count;
};
// The packing matters here: the fields take 14 bytes, but default alignment would round the struct
// up to 16 and shift the entries after the first. A group of eight is 6 + 8 * 14 = 118 bytes.
struct GroupEntry {
  BYTE width;
  BYTE height;
  BYTE colour_count;
  BYTE reserved;
  WORD planes;
  WORD bit_count;
  DWORD bytes_in_resource;
  // The resource id of the image; an .ico file has a file offset in this place.
  WORD id;
};
#pragma pack(pop)

// Ends the process on the spot, so the callers' destructors do not run and open handles are left
// to the system. It flushes first because it leaves through ExitProcess instead of exit.
[[noreturn]] void Fail(const std::string& what) {
  std::printf("FAIL: %s\n", what.c_str());
  std::fflush(stdout);
  ExitProcess(1);
}

// |what| is built before the call even when the check passes, so its expression must be valid in
// both cases. CheckIcon, for one, zeroes |colour| so that its message can be formed without a
// colour bitmap.
void Expect(bool condition, const std::string& what) {
  if (!condition)
    Fail(what);
}

std::string Number(long long value) {
  return std::to_string(value);
}

// Finds a resource by number and returns a copy, so the bytes do not depend on the module staying
// loaded. The memory behind LockResource belongs to the module and is not freed.
std::vector<BYTE> ResourceBytes(HMODULE module, WORD id, ULONG_PTR type) {
  HRSRC found =
      FindResourceW(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(type));
  Expect(found != nullptr, "resource type " + Number(type) + " id " +
                               Number(id) + ": FindResourceW found nothing");
  const DWORD size = SizeofResource(module, found);
  const auto* data =
      static_cast<const BYTE*>(LockResource(LoadResource(module, found)));
  Expect(data != nullptr, "resource type " + Number(type) + " id " +
                              Number(id) + ": LoadResource failed");
  return std::vector<BYTE>(data, data + size);
}

// Called by EnumResourceTypesW once per type; |l_param| carries the caller's set, and TRUE asks
// for the next type. The IS_INTRESOURCE check has to come before the cast, because a named type
// arrives as a pointer to a string, not as a number.
BOOL CALLBACK CollectType(HMODULE, LPWSTR type, LONG_PTR l_param) {
  auto* types = reinterpret_cast<std::set<ULONG_PTR>*>(l_param);
  Expect(IS_INTRESOURCE(type), "a resource type is named, not numbered");
  types->insert(reinterpret_cast<ULONG_PTR>(type));
  return TRUE;
}

BOOL CALLBACK CollectName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR l_param) {
  auto* names = reinterpret_cast<std::set<ULONG_PTR>*>(l_param);
  Expect(IS_INTRESOURCE(name), "a resource is named, not numbered");
  names->insert(reinterpret_cast<ULONG_PTR>(name));
  return TRUE;
}

// A type with no resources gives an empty set, which then fails the caller's comparison.
std::set<ULONG_PTR> Names(HMODULE module, ULONG_PTR type) {
  std::set<ULONG_PTR> names;
  EnumResourceNamesW(module, MAKEINTRESOURCEW(type), CollectName,
                     reinterpret_cast<LONG_PTR>(&names));
  return names;
}

std::vector<BYTE> ReadWholeFile(const wchar_t* path) {
  HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  Expect(file != INVALID_HANDLE_VALUE, "cannot open the manifest file");
  std::vector<BYTE> bytes(GetFileSize(file, nullptr));
  DWORD read = 0;
  const BOOL ok = ::ReadFile(file, bytes.data(),
                             static_cast<DWORD>(bytes.size()), &read, nullptr);
  // Closed before the result is judged, as Expect may not return.
  CloseHandle(file);
  Expect(ok && read == bytes.size(), "cannot read the manifest file");
  return bytes;
}

void CheckTypes(HMODULE module) {
  std::set<ULONG_PTR> types;
  EnumResourceTypesW(module, CollectType, reinterpret_cast<LONG_PTR>(&types));
  Expect(types == std::set<ULONG_PTR>(std::begin(kTypes), std::end(kTypes)),
         "resource types are not exactly 3, 14 and 24 (icon, icon group, "
         "manifest)");
  std::printf("ok: resource types 3, 14 and 24 only\n");
}

void CheckManifest(HMODULE module, const wchar_t* manifest_path) {
  Expect(Names(module, 24) == std::set<ULONG_PTR>{1},
         "manifest ids are not exactly 1");
  const std::vector<BYTE> manifest = ResourceBytes(module, 1, 24);
  Expect(manifest.size() == kManifestSize,
         "manifest 1 is " + Number(manifest.size()) + " bytes, not " +
             Number(kManifestSize));
  Expect(manifest == ReadWholeFile(manifest_path),
         "manifest 1 differs from the manifest file");
  std::printf("ok: manifest 1, %lu bytes, identical to the file\n",
              static_cast<unsigned long>(manifest.size()));
}

// Windows' own idea of the image that a group offers for |size|.
int ChosenImage(std::vector<BYTE>& group, int size) {
  // Gives a resource id, not a position in the group, and 0 on failure, which matches no entry
  // because the ids run from 1 to 16.
  return LookupIconIdFromDirectoryEx(group.data(), TRUE, size, size,
                                     LR_DEFAULTCOLOR);
}

// Lets Windows build the image into an icon and measures the bitmaps. The stored length must first
// agree with the group entry; the icon and its bitmaps are released before the last checks, as
// those may end the run.
void CheckIcon(HMODULE module,
               const GroupEntry& entry,
               const ExpectedImage& expected,
               const std::string& field) {
  std::vector<BYTE> image = ResourceBytes(module, entry.id, 3);
  Expect(image.size() == entry.bytes_in_resource,
         field + ": the group gives " + Number(entry.bytes_in_resource) +
             " bytes, the image has " + Number(image.size()));
  HICON icon = CreateIconFromResourceEx(
      image.data(), static_cast<DWORD>(image.size()), TRUE, kIconVersion,
      expected.size, expected.size, LR_DEFAULTCOLOR);
  Expect(icon != nullptr, field + ": CreateIconFromResourceEx refused it");
  ICONINFO info = {};
  Expect(GetIconInfo(icon, &info), field + ": GetIconInfo failed");
  BITMAP mask = {};
  GetObjectW(info.hbmMask, sizeof(mask), &mask);
  BITMAP colour = {};
  if (info.hbmColor)
    GetObjectW(info.hbmColor, sizeof(colour), &colour);
  // GetIconInfo makes new bitmaps that the caller has to delete. After this |info.hbmColor| serves
  // merely as a sign that there was one; a monochrome icon has none.
  if (info.hbmColor)
    DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  DestroyIcon(icon);
  Expect(info.fIcon, field + ": made a cursor, not an icon");
  Expect(info.hbmColor && colour.bmWidth == expected.size &&
             colour.bmHeight == expected.size && mask.bmWidth == expected.size,
         field + ": the icon made is " + Number(colour.bmWidth) + "x" +
             Number(colour.bmHeight) + ", not " + Number(expected.size) + "x" +
             Number(expected.size));
}

// Returns the images' bytes in table order, for comparison with the other group.
std::vector<std::vector<BYTE>> CheckGroup(HMODULE module, WORD group_id) {
  const std::string group_field = "icon group " + Number(group_id);
  std::vector<BYTE> group = ResourceBytes(module, group_id, 14);
  Expect(group.size() == sizeof(GroupHeader) + kImageCount * sizeof(GroupEntry),
         group_field + ": " + Number(group.size()) + " bytes");
  GroupHeader header;
  std::memcpy(&header, group.data(), sizeof(header));
  Expect(
      header.reserved == 0 && header.type == 1 && header.count == kImageCount,
      group_field + ": header is not an icon directory of 8 images");

  std::vector<std::vector<BYTE>> images;
  for (int n = 0; n < kImageCount; ++n) {
    GroupEntry entry;
    // Copied out instead of cast, which avoids any question of alignment. For n = 2 the entry
    // starts at byte 6 + 2 * 14 = 34.
    std::memcpy(&entry,
                group.data() + sizeof(GroupHeader) + n * sizeof(GroupEntry),
                sizeof(entry));
    const ExpectedImage& expected = kImages[n];
    const std::string field = group_field + " image " + Number(n + 1) +
                              " (icon " + Number(entry.id) + ")";
    Expect(entry.width == expected.size && entry.height == expected.size &&
               entry.bit_count == expected.bits && entry.planes == 1,
           field + ": the group says " + Number(entry.width) + "x" +
               Number(entry.height) + " at " + Number(entry.bit_count) +
               " bits, the table " + Number(expected.size) + "x" +
               Number(expected.size) + " at " + Number(expected.bits));
    CheckIcon(module, entry, expected, field);
    images.push_back(ResourceBytes(module, entry.id, 3));
    std::printf("ok: %s %dx%d %d bpp accepted by CreateIconFromResourceEx\n",
                field.c_str(), expected.size, expected.size, expected.bits);
  }
  for (int size : {16, 32, 48}) {
    const int chosen = ChosenImage(group, size);
    bool offered = false;
    for (int n = 0; n < kImageCount; ++n) {
      GroupEntry entry;
      std::memcpy(&entry,
                  group.data() + sizeof(GroupHeader) + n * sizeof(GroupEntry),
                  sizeof(entry));
      // Several entries share a size, as 16 does at 4, 8 and 32 bits. Which one Windows takes can
      // depend on the display's colours, so any of that size will do.
      offered = offered || (entry.id == chosen && entry.width == size);
    }
    Expect(offered, group_field + ": for " + Number(size) + "x" + Number(size) +
                        " Windows chose icon " + Number(chosen) +
                        ", not an image of that size");
  }
  std::printf("ok: %s, 8 images, Windows picks an image of each size\n",
              group_field.c_str());
  return images;
}

void CheckIconGroups(HMODULE module) {
  Expect(Names(module, 14) ==
             std::set<ULONG_PTR>(std::begin(kGroups), std::end(kGroups)),
         "icon group ids are not exactly 100 and 101");
  std::set<ULONG_PTR> image_ids;
  // The two groups have eight images each, so the ids must run from 1 to 2 * 8 = 16.
  for (ULONG_PTR id = 1; id <= 2 * kImageCount; ++id)
    image_ids.insert(id);
  Expect(Names(module, 3) == image_ids, "icon ids are not exactly 1 to 16");
  const auto first = CheckGroup(module, kGroups[0]);
  const auto second = CheckGroup(module, kGroups[1]);
  // Compares contents, not ids, so equal images stored under different ids pass.
  Expect(first == second, "the two icon groups hold different images");
  std::printf("ok: both icon groups hold the same images\n");
}

void CheckNoVersion(const wchar_t* exe) {
  DWORD handle = 0;
  // The call also gives 0 for a file it cannot read; wmain has loaded the file by now, so a bad
  // path has already ended the run.
  Expect(GetFileVersionInfoSizeW(exe, &handle) == 0,
         "GetFileVersionInfoSizeW finds version information");
  std::printf("ok: no version information\n");
}

}  // namespace

// Exit codes: 0 when the checks pass, 1 from Fail, 2 for wrong usage.
int wmain(int argc, wchar_t** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: resource_checker.exe EXE MANIFEST\n");
    return 2;
  }
  // Loading as data runs none of the file's code and does not resolve its imports.
  HMODULE module =
      LoadLibraryExW(argv[1], nullptr,
                     LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  Expect(module != nullptr, "LoadLibraryExW cannot load the file as data");
  CheckNoVersion(argv[1]);
  CheckTypes(module);
  CheckManifest(module, argv[2]);
  CheckIconGroups(module);
  FreeLibrary(module);
  std::printf("OK: resources read through Win32\n");
  return 0;
}
