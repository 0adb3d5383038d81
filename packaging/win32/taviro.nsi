; The installer of the Windows programs: TAVIRO-1.0-SETUP.EXE (scripts/package-win32.sh runs
; makensis on it with STAGE, the folder of the files to install, and OUTFILE defined; LICENSE and
; THIRD-PARTY are installed when the stage holds them).
;
; Installs into Program Files\Taviro with a Start menu shortcut and an uninstaller under
; Add/Remove Programs, and offers file associations: .pcx and .img (which no other program is
; likely to own) checked, .bmp, .gif, .jpg and .jpeg unchecked. An association keeps the
; extension's previous owner, and the uninstaller gives the extension back to it. The uninstaller
; removes what the installer added, nothing else: TAVIRO.INI (in the Windows folder) and the
; user's lists stay.

Unicode false ; the ANSI installer, which Windows 95 runs
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!define PRODUCT "Taviro"
!define VERSION "1.0"
!define PROGID "Taviro.Picture"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Taviro"
!define OWN_KEY "Software\Taviro"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES\Taviro"
ShowInstDetails show
ShowUninstDetails show

Page components
Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

; Makes EXT open with the program, after keeping the extension's previous owner (if any) under
; the program's own key.
!macro Associate EXT
  ReadRegStr $0 HKCR "${EXT}" ""
  StrCmp $0 "${PROGID}" +3
  WriteRegStr HKLM "${OWN_KEY}\Associations" "${EXT}" "$0"
  WriteRegStr HKCR "${EXT}" "" "${PROGID}"
!macroend

; Gives EXT back: to its previous owner, or to nobody when it had none. An extension that some
; other program took since is left to it.
!macro Dissociate EXT
  ReadRegStr $0 HKCR "${EXT}" ""
  StrCmp $0 "${PROGID}" 0 +7
  ReadRegStr $1 HKLM "${OWN_KEY}\Associations" "${EXT}"
  StrCmp $1 "" +3
  WriteRegStr HKCR "${EXT}" "" "$1"
  Goto +3
  DeleteRegValue HKCR "${EXT}" ""
  DeleteRegKey /ifempty HKCR "${EXT}"
!macroend

Section "!Taviro (required)" SecProgram
  SectionIn RO
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File "${STAGE}\TAVIRO.EXE"
  File "${STAGE}\taviro-convert.exe"
  File "${STAGE}\TAVIRO_E.HLP"
  File "${STAGE}\README.TXT"
  !if /FileExists "${STAGE}\LICENSE.TXT"
    File "${STAGE}\LICENSE.TXT"
  !endif
  !if /FileExists "${STAGE}\THIRD-PARTY.TXT"
    File "${STAGE}\THIRD-PARTY.TXT"
  !endif
  WriteUninstaller "$INSTDIR\UNINSTALL.EXE"

  CreateDirectory "$SMPROGRAMS\Taviro"
  CreateShortcut "$SMPROGRAMS\Taviro\Taviro.lnk" "$INSTDIR\TAVIRO.EXE"
  CreateShortcut "$SMPROGRAMS\Taviro\Uninstall Taviro.lnk" "$INSTDIR\UNINSTALL.EXE"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT} ${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\TAVIRO.EXE,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "The Taviro project"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\UNINSTALL.EXE"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\UNINSTALL.EXE" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  WriteRegStr HKLM "${OWN_KEY}" "InstallLocation" "$INSTDIR"

  ; The kind of file the associations name; Explorer's Open passes the path quoted.
  WriteRegStr HKCR "${PROGID}" "" "Picture"
  WriteRegStr HKCR "${PROGID}\DefaultIcon" "" "$INSTDIR\TAVIRO.EXE,0"
  WriteRegStr HKCR "${PROGID}\shell" "" "open"
  WriteRegStr HKCR "${PROGID}\shell\open" "" "&Open with Taviro"
  WriteRegStr HKCR "${PROGID}\shell\open\command" "" '"$INSTDIR\TAVIRO.EXE" "%1"'
SectionEnd

SectionGroup "File associations" SecAssociations
  Section "PCX and GEM IMG pictures (.pcx, .img)" SecPcxImg
    !insertmacro Associate ".pcx"
    !insertmacro Associate ".img"
  SectionEnd
  Section /o "BMP, GIF and JPEG pictures (.bmp, .gif, .jpg, .jpeg)" SecOthers
    !insertmacro Associate ".bmp"
    !insertmacro Associate ".gif"
    !insertmacro Associate ".jpg"
    !insertmacro Associate ".jpeg"
  SectionEnd
SectionGroupEnd

Section "-Tell the shell"
  ; SHCNE_ASSOCCHANGED: Explorer reads the associations anew.
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  !insertmacro Dissociate ".pcx"
  !insertmacro Dissociate ".img"
  !insertmacro Dissociate ".bmp"
  !insertmacro Dissociate ".gif"
  !insertmacro Dissociate ".jpg"
  !insertmacro Dissociate ".jpeg"
  DeleteRegKey HKCR "${PROGID}"
  DeleteRegKey HKLM "${OWN_KEY}"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'

  Delete "$SMPROGRAMS\Taviro\Taviro.lnk"
  Delete "$SMPROGRAMS\Taviro\Uninstall Taviro.lnk"
  RMDir "$SMPROGRAMS\Taviro"

  ; File by file, and the folder only when nothing else is left in it: a list the user saved
  ; there stays.
  Delete "$INSTDIR\TAVIRO.EXE"
  Delete "$INSTDIR\taviro-convert.exe"
  Delete "$INSTDIR\TAVIRO_E.HLP"
  Delete "$INSTDIR\README.TXT"
  Delete "$INSTDIR\LICENSE.TXT"
  Delete "$INSTDIR\THIRD-PARTY.TXT"
  Delete "$INSTDIR\UNINSTALL.EXE"
  RMDir "$INSTDIR"
SectionEnd
