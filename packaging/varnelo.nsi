; The per-user installer: no administrator rights, the program in the user's own
; programs folder, a Start-menu shortcut and an entry in the user's list of apps.
; scripts/release.sh builds it with the defines VERSION (1.2.3), VERSION_QUAD
; (1.2.3.0), STAGE (the folder holding the files to install), ICON, PICTURE (the
; finish page's bitmap, made from the icon), COPYRIGHT_HOLDER (LICENSE's), OUTFILE,
; and SIGN, the command that signs the uninstaller, when the release is signed.
; The package manager's manifests (packaging/winget) claim the publisher, the display
; name and the product code defined here, as release.sh reads them from this file.

; A 64-bit installer: the 32-bit stub cannot run where there is no 32-bit Windows.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh

; The name the About window gives; the copyright stays with the LICENSE's holder.
!define PUBLISHER "Команда Varnelo"
!define DISPLAY_NAME "Varnelo"
; The name of the uninstall entry's key, by which a package manager knows the install.
!define PRODUCT_CODE "Varnelo"
!define APPS_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall"
!define UNINSTALL_KEY "${APPS_KEY}\${PRODUCT_CODE}"
; Set when the installer had to make the user's programs folder or the key of the
; user's list of apps, so that the uninstaller removes them too (when empty).
!define MADE_PROGRAMS_FOLDER "MadeProgramsFolder"
!define MADE_APPS_KEY "MadeAppsKey"

Name "Varnelo ${VERSION}"
; The foot of every page names the program, not the tool that made the installer.
BrandingText "Varnelo ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Varnelo"
; A second install goes where the first one went.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"

!ifdef SIGN
  ; Signed as soon as it is written, before it goes into the installer.
  !uninstfinalize '${SIGN} "%1"' = 0
!endif

VIProductVersion "${VERSION_QUAD}"
VIFileVersion "${VERSION_QUAD}"
VIAddVersionKey /LANG=0 "ProductName" "Varnelo"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileDescription" "Varnelo ${VERSION} Setup"
VIAddVersionKey /LANG=0 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=0 "LegalCopyright" "© ${COPYRIGHT_HOLDER}, MIT License"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
; The installer has no welcome page: the finish page is the only one with the picture.
!define MUI_WELCOMEFINISHPAGE_BITMAP "${PICTURE}"
!define MUI_ABORTWARNING
; Asked before any language is chosen, so in both, Russian first. The dialog sorts
; its list; it offers the system's language first.
!define MUI_LANGDLL_WINDOWTITLE "Язык установки / Installer Language"
!define MUI_LANGDLL_INFO "Выберите язык.$\r$\nPlease select a language."
; The language chosen at install is the uninstaller's too.
!define MUI_LANGDLL_REGISTRY_ROOT HKCU
!define MUI_LANGDLL_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MUI_LANGDLL_REGISTRY_VALUENAME "InstallerLanguage"
!define MUI_FINISHPAGE_RUN "$INSTDIR\Varnelo.exe"

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
; The finish page covers the whole window, the header's white background with it; where
; the system paints that background after the page, as Wine may, it hides the top of the
; page's picture. It is hidden while the page shows, the last page there is.
!define MUI_PAGE_CUSTOMFUNCTION_SHOW HideHeaderBackground
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Russian"
!insertmacro MUI_RESERVEFILE_LANGDLL

LangString ShortcutComment ${LANG_ENGLISH} "Magic squares of odd order as HTML pages"
LangString ShortcutComment ${LANG_RUSSIAN} "Магические квадраты нечётного порядка в виде страниц HTML"

Function .onInit
  !insertmacro MUI_LANGDLL_DISPLAY
FunctionEnd

Function un.onInit
  !insertmacro MUI_UNGETLANGUAGE
FunctionEnd

Function HideHeaderBackground
  ShowWindow $mui.Header.Background ${SW_HIDE}
FunctionEnd

Section "Varnelo"
  ClearErrors
  EnumRegKey $0 HKCU "${APPS_KEY}" 0
  ${If} ${Errors}
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "${MADE_APPS_KEY}" 1
  ${EndIf}
  ${IfNot} ${FileExists} "$LOCALAPPDATA\Programs\*.*"
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "${MADE_PROGRAMS_FOLDER}" 1
  ${EndIf}

  SetOutPath "$INSTDIR"
  File "${STAGE}\Varnelo.exe"
  File "${STAGE}\LICENSE"
  File "${STAGE}\README.txt"
  WriteUninstaller "$INSTDIR\Uninstall.exe"
  CreateShortCut "$SMPROGRAMS\Varnelo.lnk" "$INSTDIR\Varnelo.exe" "" "$INSTDIR\Varnelo.exe" 0 \
    SW_SHOWNORMAL "" "$(ShortcutComment)"

  ; What Windows' list of apps shows and runs.
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${DISPLAY_NAME}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Varnelo.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ; In kilobytes, of everything installed, the uninstaller included.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; Removes what the installer made, by name: anything the user put beside it stays,
; and so does the folder then.
Section "Uninstall"
  Delete "$INSTDIR\Varnelo.exe"
  Delete "$INSTDIR\LICENSE"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  ReadRegDWORD $0 HKCU "${UNINSTALL_KEY}" "${MADE_PROGRAMS_FOLDER}"
  ${If} $0 == 1
    RMDir "$LOCALAPPDATA\Programs"
  ${EndIf}
  Delete "$SMPROGRAMS\Varnelo.lnk"
  ReadRegDWORD $1 HKCU "${UNINSTALL_KEY}" "${MADE_APPS_KEY}"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  ${If} $1 == 1
    DeleteRegKey /ifempty HKCU "${APPS_KEY}"
  ${EndIf}
SectionEnd
