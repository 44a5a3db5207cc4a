// Test tool, run under Wine: what Windows reads from the game's exe, through
// the system's own calls. Prints "key value" lines for
// tests/wine/test_resources.sh.
//   resources.exe files GAME.EXE   the manifest, the version record, the
//                                  icon group's image sizes
//   resources.exe windows          which of the running game's windows exist
#ifndef UNICODE
#define UNICODE
#endif
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

int files(const wchar_t* exe) {
  HMODULE m = LoadLibraryExW(exe, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (!m) {
    std::printf("error cannot-load\n");
    return 1;
  }
  if (HRSRC r = FindResourceW(m, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24))) {
    const char* text = static_cast<const char*>(LockResource(LoadResource(m, r)));
    const std::string manifest(text, SizeofResource(m, r));
    std::string flat;
    for (char c : manifest) flat += c == '\n' || c == '\r' ? ' ' : c;
    std::printf("manifest %s\n", flat.c_str());
  }
  if (HRSRC r = FindResourceW(m, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(16))) {
    void* data = LockResource(LoadResource(m, r));
    for (const wchar_t* key : {L"FileVersion", L"ProductVersion", L"ProductName", L"OriginalFilename",
                               L"FileDescription"}) {
      const std::wstring path = std::wstring(L"\\StringFileInfo\\040904B0\\") + key;
      wchar_t* value = nullptr;
      UINT n = 0;
      if (VerQueryValueW(data, path.c_str(), reinterpret_cast<void**>(&value), &n) && value)
        std::printf("version %ls %ls\n", key, value);
    }
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT n = 0;
    if (VerQueryValueW(data, L"\\", reinterpret_cast<void**>(&fixed), &n) && fixed)
      std::printf("version fixed %u.%u.%u\n", HIWORD(fixed->dwFileVersionMS), LOWORD(fixed->dwFileVersionMS),
                  HIWORD(fixed->dwFileVersionLS));
  }
  // The group icon's directory: a header of 6 bytes, 14 a member.
  if (HRSRC r = FindResourceW(m, MAKEINTRESOURCEW(101), MAKEINTRESOURCEW(14))) {
    const auto* dir = static_cast<const unsigned char*>(LockResource(LoadResource(m, r)));
    const int count = dir[4] | dir[5] << 8;
    std::printf("icons");
    for (int i = 0; i < count; ++i) {
      const unsigned char* e = dir + 6 + 14 * i;
      std::printf(" %dx%dx%d", e[0] ? e[0] : 256, e[1] ? e[1] : 256, e[6] | e[7] << 8);
    }
    std::printf("\n");
  }
  return 0;
}

// The game's windows of its own classes that exist now, shown or not.
int windows() {
  int dialogs = 0, views = 0;
  for (HWND w = nullptr; (w = FindWindowExW(nullptr, w, L"Quintap.Dialog", nullptr));) {
    ++dialogs;
    for (HWND c = nullptr; (c = FindWindowExW(w, c, L"Quintap.TextView", nullptr));) ++views;
  }
  const bool main = FindWindowW(L"Quintap.MainWindow", nullptr) != nullptr;
  std::printf("windows main %d dialog %d textview %d\n", main ? 1 : 0, dialogs, views);
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc == 3 && std::wstring(argv[1]) == L"files") return files(argv[2]);
  if (argc == 2 && std::wstring(argv[1]) == L"windows") return windows();
  std::printf("usage: resources.exe files GAME.EXE | windows\n");
  return 2;
}
