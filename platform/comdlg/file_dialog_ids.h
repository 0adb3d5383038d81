// Numbers of the file dialog's template and controls, shared by comdlg.rc and the sources.
#pragma once

#define IDD_FILE_DIALOG 1536
#define IDC_FD_NAME_LABEL 1090
#define IDC_FD_NAME 1152
#define IDC_FD_FILES 1120
#define IDC_FD_TYPE_LABEL 1089
#define IDC_FD_TYPES 1136
#define IDC_FD_FOLDERS_LABEL 1091
#define IDC_FD_PATH 1088
#define IDC_FD_FOLDERS 1121
#define IDC_FD_READONLY 1040
