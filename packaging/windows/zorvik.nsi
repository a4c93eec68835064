; The per-user installer of ZORVIK for 64-bit Windows: no administrator rights,
; the program under %LOCALAPPDATA%\Programs\ZORVIK, a Start-menu shortcut,
; project files (.zv) opened by ZORVIK, and an uninstaller listed among the
; user's apps. Every registry key is the user's own (HKCU). /S installs and
; uninstalls silently.
;
;   makensis -DVERSION=x.y.z -DSTAGE=<folder with the program's files> -DOUT=<setup.exe> zorvik.nsi
Unicode true
Target amd64-unicode
RequestExecutionLevel user
SetCompressor /SOLID lzma

!include "MUI2.nsh"

!define APP "ZORVIK"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${APP}"
!define PROJECT_CLASS "ZORVIK.Project"

Name "${APP}"
OutFile "${OUT}"
InstallDir "$LOCALAPPDATA\Programs\${APP}"
InstallDirRegKey HKCU "Software\${APP}" "InstallLocation"
BrandingText "${APP} ${VERSION}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1049 "ProductName" "${APP}"
VIAddVersionKey /LANG=1049 "FileDescription" "Установка ${APP}"
VIAddVersionKey /LANG=1049 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "LegalCopyright" "GPL-3.0-or-later"

!define MUI_ICON "${STAGE}\zorvik.ico"
!define MUI_UNICON "${STAGE}\zorvik.ico"
!define MUI_FINISHPAGE_RUN "$INSTDIR\zorvik.exe"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

; The program's files, one list for the install and the uninstall, so that the
; uninstaller removes exactly what was installed and nothing the user put there.
!macro Files DO
  !insertmacro ${DO} "zorvik.exe"
  !insertmacro ${DO} "zorvik-cli.exe"
  !insertmacro ${DO} "zorvik.ico"
  !insertmacro ${DO} "pic1.bmp"
  !insertmacro ${DO} "pic2.bmp"
  !insertmacro ${DO} "pic3.bmp"
  !insertmacro ${DO} "pic4.bmp"
  !insertmacro ${DO} "pic5.bmp"
  !insertmacro ${DO} "pic6.bmp"
  !insertmacro ${DO} "pic7.bmp"
  !insertmacro ${DO} "pic8.bmp"
  !insertmacro ${DO} "LICENSE.txt"
  !insertmacro ${DO} "README.txt"
!macroend
!macro Put NAME
  File "${STAGE}\${NAME}"
!macroend
!macro Remove NAME
  Delete "$INSTDIR\${NAME}"
!macroend

Section "Install"
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  !insertmacro Files Put
  SetOutPath "$INSTDIR\examples"
  File "${STAGE}\examples\riser.zv"
  File "${STAGE}\examples\section.zv"
  ; Qt's own dialogs in the user's language.
  SetOutPath "$INSTDIR\translations"
  File "${STAGE}\translations\qtbase_*.qm"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateShortcut "$SMPROGRAMS\${APP}.lnk" "$INSTDIR\zorvik.exe" "" "$INSTDIR\zorvik.exe" 0

  ; Project files open in ZORVIK, with its icon.
  WriteRegStr HKCU "Software\Classes\.zv" "" "${PROJECT_CLASS}"
  WriteRegStr HKCU "Software\Classes\${PROJECT_CLASS}" "" "Проект ZORVIK"
  WriteRegStr HKCU "Software\Classes\${PROJECT_CLASS}\DefaultIcon" "" "$INSTDIR\zorvik.exe,0"
  WriteRegStr HKCU "Software\Classes\${PROJECT_CLASS}\shell\open\command" "" '"$INSTDIR\zorvik.exe" "%1"'

  WriteRegStr HKCU "Software\${APP}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${APP}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${APP}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\zorvik.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}

  ; Explorer shows the new icon of project files at once.
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  !insertmacro Files Remove
  Delete "$INSTDIR\examples\riser.zv"
  Delete "$INSTDIR\examples\section.zv"
  RMDir "$INSTDIR\examples"
  Delete "$INSTDIR\translations\qtbase_*.qm"
  RMDir "$INSTDIR\translations"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\${APP}.lnk"

  ; The association is removed only while it is still ours.
  ReadRegStr $0 HKCU "Software\Classes\.zv" ""
  StrCmp $0 "${PROJECT_CLASS}" 0 +2
    DeleteRegKey HKCU "Software\Classes\.zv"
  DeleteRegKey HKCU "Software\Classes\${PROJECT_CLASS}"
  DeleteRegKey HKCU "Software\${APP}"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd
