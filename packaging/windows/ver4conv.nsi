; The Windows installer: a per-user install without administrator rights, under
; %LOCALAPPDATA%\Programs\ver4conv, with a Start-menu entry for the window, the command line on the
; user's PATH when chosen (silently: /PATH), the examples and the user's guide, and an uninstaller
; that takes all of it away again. scripts/package-windows builds it from the release's folder:
;   makensis -INPUTCHARSET UTF8 -DVERSION=0.1.0 -DSTAGE=folder -DICON=ver4conv.ico
;     -DOUTFILE=setup.exe ver4conv.nsi

; 64-bit, as the programs it installs (and so it runs where they run).
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "Sections.nsh"
!include "WinMessages.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\ver4conv"
!define ENVIRONMENT_KEY "Environment"
!define START_MENU "$SMPROGRAMS\ver4conv"
; The Start-menu name of the window: the title's "->" cannot stand in a file name.
!define WINDOW_LINK "Ver4 → 旧Ver 変換"

Name "ver4conv ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\ver4conv"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
ShowInstDetails show
ShowUninstDetails show

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_COMPONENTSPAGE_NODESC
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\ver4conv-gui.exe"
!define MUI_FINISHPAGE_RUN_TEXT "ウィンドウを開く"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Japanese"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_JAPANESE} "ProductName" "ver4conv"
VIAddVersionKey /LANG=${LANG_JAPANESE} "FileDescription" "ver4conv のインストーラー"
VIAddVersionKey /LANG=${LANG_JAPANESE} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_JAPANESE} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_JAPANESE} "LegalCopyright" "ver4conv developers"

; $R0: a PATH value, $R1: a folder. Leaves in $R0 the value without the entries that name the
; folder (with or without a final "\", in any case) and in $R2 how many there were. The other
; entries are kept as they stand, empty ones included, so that taking away an entry added as
; ";folder" gives back the very value that was there before.
!macro DEFINE_PATH_WITHOUT un
  Function ${un}PathWithout
    Push $R3 ; the entry being read
    Push $R4 ; its next character
    Push $R5 ; the value being built
    Push $R6 ; where in $R0
    Push $R7 ; how many entries the value being built holds
    StrCpy $R2 0
    StrCpy $R3 ""
    StrCpy $R5 ""
    StrCpy $R6 0
    StrCpy $R7 0
    ${Do}
      StrCpy $R4 $R0 1 $R6
      IntOp $R6 $R6 + 1
      ${If} $R4 == ";"
      ${OrIf} $R4 == ""
        ${If} $R3 == $R1
        ${OrIf} $R3 == "$R1\"
          IntOp $R2 $R2 + 1
        ${Else}
          ${If} $R7 > 0
            StrCpy $R5 "$R5;"
          ${EndIf}
          StrCpy $R5 "$R5$R3"
          IntOp $R7 $R7 + 1
        ${EndIf}
        StrCpy $R3 ""
        ${IfThen} $R4 == "" ${|} ${ExitDo} ${|}
      ${Else}
        StrCpy $R3 "$R3$R4"
      ${EndIf}
    ${Loop}
    StrCpy $R0 $R5
    Pop $R7
    Pop $R6
    Pop $R5
    Pop $R4
    Pop $R3
  FunctionEnd
!macroend
!insertmacro DEFINE_PATH_WITHOUT ""
!insertmacro DEFINE_PATH_WITHOUT "un."

; Reads the user's PATH into $R0; $R9 is 1 when the value, with the folder added, may be longer
; than this installer's strings hold (a longer value is read cut short). It must then be left
; alone: writing back a cut value would lose the user's own entries.
!define /math PATH_LIMIT ${NSIS_MAX_STRLEN} - 2
!macro READ_USER_PATH
  ReadRegStr $R0 HKCU "${ENVIRONMENT_KEY}" "Path"
  StrLen $R9 $R0
  StrLen $R8 $INSTDIR
  IntOp $R9 $R9 + $R8
  ${If} $R9 >= ${PATH_LIMIT}
    StrCpy $R9 1
  ${Else}
    StrCpy $R9 0
  ${EndIf}
!macroend

Section "ver4conv (必須)" SectionProgram
  SectionIn RO
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  File "${STAGE}\ver4conv.exe"
  File "${STAGE}\ver4conv-gui.exe"
  File "${STAGE}\README.ja.md"
  File "${STAGE}\form1.png"
  File "${STAGE}\form1-win32.png"
  File "${STAGE}\setup-win32.png"
  File "${STAGE}\error-win32.png"
  File "${STAGE}\results-win32.png"
  SetOutPath "$INSTDIR\examples"
  File /r "${STAGE}\examples\*"
  SetOutPath "$INSTDIR"

  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateDirectory "${START_MENU}"
  CreateShortcut "${START_MENU}\${WINDOW_LINK}.lnk" "$INSTDIR\ver4conv-gui.exe" "" \
    "$INSTDIR\ver4conv-gui.exe" 0 SW_SHOWNORMAL "" "Ver4 のデータを旧Ver の形式に変換します"
  CreateShortcut "${START_MENU}\ver4conv のアンインストール.lnk" "$INSTDIR\uninstall.exe"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "ver4conv (Ver4 → 旧Ver 変換)"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "ver4conv developers"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\ver4conv-gui.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section /o "コマンドラインを PATH に追加する" SectionPath
  !insertmacro READ_USER_PATH
  ${If} $R9 == 1
    DetailPrint "PATH が長いため、変更しませんでした。$INSTDIR を手で追加してください。"
    MessageBox MB_OK|MB_ICONEXCLAMATION "PATH が長いため、変更しませんでした。$\n$INSTDIR を手で追加してください。" /SD IDOK
    Return
  ${EndIf}
  StrCpy $R1 "$INSTDIR"
  StrCpy $R8 $R0
  Call PathWithout
  ${If} $R2 == 0
    ${If} $R8 == ""
      StrCpy $R8 "$INSTDIR"
    ${Else}
      StrCpy $R8 "$R8;$INSTDIR"
    ${EndIf}
    WriteRegExpandStr HKCU "${ENVIRONMENT_KEY}" "Path" $R8
    ; Only the uninstaller's own addition is ever taken away.
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "AddedToPath" 1
    SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=2000
  ${EndIf}
SectionEnd

Function .onInit
  SetShellVarContext current
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/PATH" $1
  ${IfNot} ${Errors}
    !insertmacro SelectSection ${SectionPath}
  ${EndIf}
FunctionEnd

Section "Uninstall"
  SetShellVarContext current
  ReadRegDWORD $0 HKCU "${UNINSTALL_KEY}" "AddedToPath"
  ${If} $0 == 1
    !insertmacro READ_USER_PATH
    ${If} $R9 == 1
      MessageBox MB_OK|MB_ICONEXCLAMATION "PATH が長いため、変更しませんでした。$\n$INSTDIR を手で取り除いてください。" /SD IDOK
    ${Else}
      StrCpy $R1 "$INSTDIR"
      Call un.PathWithout
      ${If} $R2 > 0
        ${If} $R0 == ""
          DeleteRegValue HKCU "${ENVIRONMENT_KEY}" "Path"
        ${Else}
          WriteRegExpandStr HKCU "${ENVIRONMENT_KEY}" "Path" $R0
        ${EndIf}
        SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=2000
      ${EndIf}
    ${EndIf}
  ${EndIf}

  Delete "${START_MENU}\${WINDOW_LINK}.lnk"
  Delete "${START_MENU}\ver4conv のアンインストール.lnk"
  RMDir "${START_MENU}"
  ; Only what the installer put there: the folder itself goes only when nothing else is left in
  ; it, so a folder chosen by mistake (the user's own) keeps everything that was already there.
  Delete "$INSTDIR\ver4conv.exe"
  Delete "$INSTDIR\ver4conv-gui.exe"
  Delete "$INSTDIR\README.ja.md"
  Delete "$INSTDIR\form1.png"
  Delete "$INSTDIR\form1-win32.png"
  Delete "$INSTDIR\setup-win32.png"
  Delete "$INSTDIR\error-win32.png"
  Delete "$INSTDIR\results-win32.png"
  RMDir /r "$INSTDIR\examples"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  ; The folder of per-user programs and the list of their uninstallers go too when the installer
  ; made them and nothing else is in them.
  RMDir "$LOCALAPPDATA\Programs"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  DeleteRegKey /ifnosubkeys /ifnovalues HKCU "Software\Microsoft\Windows\CurrentVersion\Uninstall"
SectionEnd
