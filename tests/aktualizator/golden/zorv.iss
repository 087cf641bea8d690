

[Setup]
AppId={{4B617361-2F43-656E-792F-303030320000}
AppName=Kasa
AppVersion=1.0
WizardStyle=modern
DisableProgramGroupPage=yes
UninstallDisplayIcon=kasa.ico
Compression=lzma2
SolidCompression=yes
;---- folder eksportu instalki -----
OutputDir=Output_innosetup
SetupIconFile=kasa.ico
;------- czy ma siê pojawiæ opcja wyboru miejsca instalacji -----
CreateAppDir=yes
;---- folder zainstalowanej aplikacji ----
DefaultDirName={localappdata}\Kasa
AppPublisher=Kestrano

[Files]
Source: "C:\Users\kasa\Desktop\Do_exportu\*"; DestDir: "{app}"; Flags: ignoreversion recursesubdirs createallsubdirs
;Source: "Readme.txt"; DestDir: "{app}"; Flags: isreadme
Source: "kasa.ico"; DestDir: "{app}"

[Icons]
Name: "{autoprograms}\Kasa"; Filename: "{app}\kasa.exe"; IconFilename: "{app}\kasa.ico"
Name: "{userdesktop}\Kasa"; Filename: "{app}\kasa.exe"; IconFilename: "{app}\kasa.ico"

;{app}       Folder instalacyjny wybrany przez u¿ytkownika
;{pf}        Program Files (dla 32-bitowych aplikacji na 64-bitowym systemie)
;{autopf}    Automatycznie wybiera Program Files lub Program Files (x86)
;{commonpf}  Wspólny Program Files dla wszystkich u¿ytkowników
;{userappdata}       Folder danych aplikacji u¿ytkownika (np. %APPDATA%)
;{localappdata}      Lokalny folder danych aplikacji (%LOCALAPPDATA%)
;{win}       Folder Windows (np. C:\Windows)
;{sys}       Folder systemowy (np. C:\Windows\System32)
;{src}       Folder, z którego uruchomiono instalator
;{tmp}       Tymczasowy folder instalatora
;{sd}        Pulpit u¿ytkownika
;{group}     Folder skrótów w menu Start
;{userdesktop}       Pulpit u¿ytkownika
;{userprograms}      Menu Start u¿ytkownika
;{commonprograms}    Menu Start wspólne dla wszystkich u¿ytkowników
