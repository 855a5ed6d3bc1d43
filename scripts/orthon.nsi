; SPDX-License-Identifier: GPL-3.0-or-later
; Copyright (C) 2026 the Orthon developers
; The Windows installer, made by scripts/windows.sh (makensis -DVERSION=… -DEDITION=…
; -DSORTIE=…): Orthon for every account of the machine in Program Files, its entries
; "Orthon" and "Orthon en grand" (a window twice as large, for a projector) in the Start
; menu and on the desktop, and its uninstaller. /S installs and uninstalls silently,
; for the school's deployment tools.
; A 64-bit installer, as the programs are (it also runs where Wine has no 32-bit half).
Target amd64-unicode
SetCompressor /SOLID lzma
SetDateSave on
RequestExecutionLevel admin
ManifestDPIAware true

!include "MUI2.nsh"

Name "Orthon ${VERSION}"
OutFile "${SORTIE}"
InstallDir "$PROGRAMFILES64\Orthon"
BrandingText "Orthon ${VERSION}"
!define CLE_DESINSTALLATION "Software\Microsoft\Windows\CurrentVersion\Uninstall\Orthon"

!define MUI_ABORTWARNING
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${EDITION}/COPYING.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "French"

Function .onInit
  SetShellVarContext all
  SetRegView 64
FunctionEnd

Function un.onInit
  SetShellVarContext all
  SetRegView 64
FunctionEnd

Section "Orthon"
  SetOutPath "$INSTDIR"
  ; A former version's files go first: nothing of it stays beside the new one.
  RMDir /r "$INSTDIR\bin"
  RMDir /r "$INSTDIR\share"
  File /r "${EDITION}/*.*"
  WriteUninstaller "$INSTDIR\Desinstaller-Orthon.exe"

  SetOutPath "$INSTDIR\bin"
  CreateDirectory "$SMPROGRAMS\Orthon"
  CreateShortcut "$SMPROGRAMS\Orthon\Orthon.lnk" "$INSTDIR\bin\orthon-lanceur.exe" "" "$INSTDIR\bin\orthon.exe" 0 \
    SW_SHOWNORMAL "" "L’exercice de lecture des vues"
  CreateShortcut "$SMPROGRAMS\Orthon\Orthon en grand.lnk" "$INSTDIR\bin\orthon-lanceur.exe" "--echelle 2" \
    "$INSTDIR\bin\orthon.exe" 0 SW_SHOWNORMAL "" "Orthon dans une fenêtre deux fois plus grande, pour un vidéoprojecteur"
  CreateShortcut "$SMPROGRAMS\Orthon\Désinstaller Orthon.lnk" "$INSTDIR\Desinstaller-Orthon.exe"
  CreateShortcut "$DESKTOP\Orthon.lnk" "$INSTDIR\bin\orthon-lanceur.exe" "" "$INSTDIR\bin\orthon.exe" 0 \
    SW_SHOWNORMAL "" "L’exercice de lecture des vues"
  CreateShortcut "$DESKTOP\Orthon en grand.lnk" "$INSTDIR\bin\orthon-lanceur.exe" "--echelle 2" \
    "$INSTDIR\bin\orthon.exe" 0 SW_SHOWNORMAL "" "Orthon dans une fenêtre deux fois plus grande, pour un vidéoprojecteur"

  WriteRegStr HKLM "${CLE_DESINSTALLATION}" "DisplayName" "Orthon"
  WriteRegStr HKLM "${CLE_DESINSTALLATION}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${CLE_DESINSTALLATION}" "Publisher" "Les développeurs d’Orthon"
  WriteRegStr HKLM "${CLE_DESINSTALLATION}" "DisplayIcon" "$INSTDIR\bin\orthon.exe"
  WriteRegStr HKLM "${CLE_DESINSTALLATION}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${CLE_DESINSTALLATION}" "UninstallString" '"$INSTDIR\Desinstaller-Orthon.exe"'
  WriteRegStr HKLM "${CLE_DESINSTALLATION}" "QuietUninstallString" '"$INSTDIR\Desinstaller-Orthon.exe" /S'
  WriteRegDWORD HKLM "${CLE_DESINSTALLATION}" "NoModify" 1
  WriteRegDWORD HKLM "${CLE_DESINSTALLATION}" "NoRepair" 1
SectionEnd

; The pupils' working folders (Documents\Orthon) and the class settings are theirs and
; the teacher's: the uninstaller leaves them.
Section "Uninstall"
  Delete "$DESKTOP\Orthon.lnk"
  Delete "$DESKTOP\Orthon en grand.lnk"
  RMDir /r "$SMPROGRAMS\Orthon"
  RMDir /r "$INSTDIR\bin"
  RMDir /r "$INSTDIR\share"
  Delete "$INSTDIR\COPYING.txt"
  Delete "$INSTDIR\Desinstaller-Orthon.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${CLE_DESINSTALLATION}"
SectionEnd
