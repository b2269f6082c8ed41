# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows installer of both programs, built by scripts/package-windows.sh, which defines:
#   VERSION       the project's version, as 1.2.0.1
#   FILE_VERSION  the same in four numbers, for the version resource
#   ARCH          win64 or win32
#   STAGE         the folder of the files to install (INSTALLED_FILES below)
#   ICON          the programs' icon, the installer's and the uninstaller's too
#   OUTFILE       the installer to write
# It installs into Program Files (the 64-bit one for win64) for every user, with a Start menu
# entry and an uninstaller registered in Add or Remove Programs. The uninstaller deletes the
# files it installed by name and removes the folder only when nothing else is left in it, so
# that a folder the user chose, and the settings a program run there may have written, are
# never swept away.

Unicode true
# The win64 installer is a 64-bit program itself: it sees the 64-bit Program Files and registry
# as they are, and it runs where only 64-bit programs run.
!if ${ARCH} == win64
    Target amd64-unicode
!endif
ManifestDPIAware true
RequestExecutionLevel admin
# zlib packs both programs in about a second; LZMA would save a fifth of the size for ten times
# the time.
SetCompressor /SOLID zlib

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"

!define PRODUCT "Vellumtide"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!define SHORTCUT "$SMPROGRAMS\${PRODUCT}.lnk"

# Every file the installer puts in the folder, through the macro named; the uninstaller deletes
# the same list.
!macro INSTALLED_FILES FILE_MACRO
    !insertmacro ${FILE_MACRO} "vellumtide.exe"
    !insertmacro ${FILE_MACRO} "vellumtide-catalog.exe"
    !insertmacro ${FILE_MACRO} "COPYING.txt"
    !insertmacro ${FILE_MACRO} "README.txt"
!macroend
!macro INSTALL_FILE NAME
    File "${STAGE}\${NAME}"
!macroend
!macro REMOVE_FILE NAME
    Delete "$INSTDIR\${NAME}"
!macroend

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES\${PRODUCT}"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${FILE_VERSION}"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT} ${VERSION} (${ARCH}) setup"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright (C) the Vellumtide developers, GPL-3.0-or-later"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
# The GPL is no agreement to sign: the page shows it with Next.
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
!define MUI_LICENSEPAGE_TEXT_BOTTOM "The licence lets you use, share and change ${PRODUCT}; you need not accept it to use the program."
!insertmacro MUI_PAGE_LICENSE "${STAGE}\COPYING.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Function .onInit
    # The shortcut in every user's Start menu.
    SetShellVarContext all
    # An update goes where the installed one is, unless /D= names another folder.
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/D=" $1
    ${If} ${Errors}
        ReadRegStr $1 HKLM "${UNINSTALL_KEY}" "InstallLocation"
        ${If} $1 != ""
            StrCpy $INSTDIR $1
        ${EndIf}
    ${EndIf}
FunctionEnd

Section "Install" SECTION_INSTALL
    SetOutPath "$INSTDIR"
    !insertmacro INSTALLED_FILES INSTALL_FILE
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortcut "${SHORTCUT}" "$INSTDIR\vellumtide.exe" "" "$INSTDIR\vellumtide.exe" 0

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\vellumtide.exe,0"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
    # The files' own size in KiB, whatever else a chosen folder holds.
    SectionGetSize ${SECTION_INSTALL} $0
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Function un.onInit
    SetShellVarContext all
FunctionEnd

Section "Uninstall"
    !insertmacro INSTALLED_FILES REMOVE_FILE
    Delete "$INSTDIR\uninstall.exe"
    # Only an empty folder goes: anything left in it is not ours to delete.
    RMDir "$INSTDIR"
    ${If} ${FileExists} "$INSTDIR\*.*"
        DetailPrint "Kept $INSTDIR: it holds files ${PRODUCT} did not install."
    ${EndIf}
    Delete "${SHORTCUT}"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
