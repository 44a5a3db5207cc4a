; The Windows installer, built on Debian with makensis (scripts/windows.sh):
;   makensis -DVERSION=1.0.0 -DSTAGE=DIR -DOUTFILE=FILE [-DICON=FILE.ico] packaging/windows/quintap.nsi
; STAGE holds quintap.exe, README.txt and LICENSE; ICON, the game's icon, is
; also the installer's and the uninstaller's. Installs for the current
; user only, so no administrator rights are asked for: the game into
; %LOCALAPPDATA%\Programs\Quintap, a Start-menu entry, and an uninstaller
; that Windows lists under installed apps (the HKCU Uninstall key).
; A 64-bit installer for a 64-bit game: it also runs on a Wine without 32-bit
; support.

!ifndef VERSION | STAGE | OUTFILE
  !error "VERSION, STAGE and OUTFILE must be defined"
!endif

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
; The files' own times are not stored: the same sources give the same installer.
SetDateSave off
ManifestDPIAware true
RequestExecutionLevel user
!ifdef ICON
  Icon "${ICON}"
  UninstallIcon "${ICON}"
!endif

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Quintap"

Name "Quintap"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Quintap"
BrandingText "Quintap ${VERSION}"
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "Quintap"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileDescription" "Quintap ${VERSION} setup"
VIAddVersionKey /LANG=0 "LegalCopyright" "MIT License, the Quintap developers"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "Quintap"
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  File "${STAGE}\quintap.exe"
  File "${STAGE}\README.txt"
  File "${STAGE}\LICENSE"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\Quintap.lnk" "$INSTDIR\quintap.exe"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Quintap"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "The Quintap developers"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\quintap.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  Delete "$SMPROGRAMS\Quintap.lnk"
  Delete "$INSTDIR\quintap.exe"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\LICENSE"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
