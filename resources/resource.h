// Numbers of the program's resources, commands and controls, shared by taviro.rc and the shell.
// Plain #defines only, so that any resource compiler reads this file too.
#pragma once

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

// Resources.
#define IDR_MAINMENU 100
#define IDR_ACCELERATORS 100
#define IDD_TOOLDIALOG 200
#define IDD_OPTIONS 300
#define IDD_ABOUT 400
#define IDD_JUMP 600
#define IDD_EXPORT 700
#define IDD_CREATELIST 800
#define IDD_SORTLIST 1000
#define IDD_FILEOPS 1100
#define IDD_CLASH 1200
#define IDD_PROGRESS 1300
#define IDI_TAVIRO 900
#define IDB_TOOLBAR 900

// Menu commands (also sent by the accelerators and the tool bar's navigation buttons).
#define IDM_NEWLIST 101
#define IDM_LOADLIST 102
#define IDM_LASTPICTURE 103
#define IDM_OPTIONS 104
#define IDM_QUIT 105
#define IDM_FIRSTPICTURE 106
#define IDM_NEXTPICTURE 107
#define IDM_PREVIOUSPICTURE 108
#define IDM_SINGLEPICTURE 109
#define IDM_ABOUT 110
#define IDM_TOOLDIALOG 111
#define IDM_HELP 112
#define IDM_SAVELIST 113
#define IDM_SAVELISTAS 114
#define IDM_JUMPTO 115
#define IDM_EXPORTLIST 116
#define IDM_FITTOWINDOW 117  // checked while the view fits large pictures into itself
#define IDM_ZOOMIN 118
#define IDM_ZOOMOUT 119
#define IDM_ACTUALSIZE 120
#define IDM_ROTATERIGHT 121
#define IDM_ROTATELEFT 122
#define IDM_FLIPHORIZONTAL 123
#define IDM_FLIPVERTICAL 124
#define IDM_SLIDESHOW 138  // starts and ends the slide show
#define IDM_SORTLIST 135
#define IDM_RECENTLIST0 140  // the recent lists of the File menu: IDM_RECENTLIST0 + 0..3
#define IDM_COPYFILES 125
#define IDM_MOVEFILES 126
#define IDM_DELETEFILES 127
#define IDM_UNDO 128  // takes back the last Copy, Move or Delete Files
#define IDM_REMOVEMISSING 129
#define IDM_ADDFOLDER 130  // a search's results appended to the list
#define IDM_NEXTPAGE 145   // the pages of a multi-page picture
#define IDM_PREVIOUSPAGE 146

// View > Full Screen: the view alone on the screen.
#define IDM_FULLSCREEN 137

// The Help button of the dialogs that have one (the platform's IDHELP).
#define IDC_HELPBUTTON 9

// Tool bar children.
#define IDC_TB_FIRST 100
#define IDC_TB_PREVIOUS 101
#define IDC_TB_NEXT 102
#define IDC_TB_LAST 103
#define IDC_TB_COMMENT 200

// Tag check boxes: tag t is IDC_TAG0 + t, in the tool bar and in the tool dialog alike.
#define IDC_TAG0 203
#define IDC_TAG1 204
#define IDC_TAG2 205
#define IDC_TAG3 206

// Tool dialog (200).
#define IDC_TD_BACK 201
#define IDC_TD_FORWARD 202
#define IDC_TD_POSITION 207

// Options dialog (300): filter tag t is IDC_OPT_FILTER0 + t.
#define IDC_OPT_GROUP 301
#define IDC_OPT_FILTER0 302
#define IDC_OPT_FILTER1 303
#define IDC_OPT_FILTER2 304
#define IDC_OPT_FILTER3 305
#define IDC_OPT_RECURSE 306
#define IDC_OPT_ANDTAGS 307
#define IDC_OPT_ORTAGS 308
#define IDC_OPT_UPRIGHT 309
#define IDC_OPT_CHECKERBOARD 310
#define IDC_OPT_ZOOMGROUP 311
#define IDC_OPT_ZOOMFIT 312  // what a step does to the zoom: IDC_OPT_ZOOMFIT + ZOOMONSTEP
#define IDC_OPT_ZOOMACTUAL 313
#define IDC_OPT_ZOOMKEEP 314
#define IDC_OPT_OPENLAST 320
#define IDC_OPT_SLIDEDELAY 321  // seconds from one picture of a slide show to the next
#define IDC_OPT_SLIDEREPEAT 322

// About dialog (400).
#define IDC_ABOUT_NAME 401
#define IDC_ABOUT_DATE 403

// Jump dialog (600).
#define IDC_JUMP_NUMBER 601

// Export dialog (700).
#define IDC_EXP_HEADER 701
#define IDC_EXP_USEFILTER 702
#define IDC_EXP_NORMAL 703
#define IDC_EXP_NEGATED 704
#define IDC_EXP_PREFIX 705
#define IDC_EXP_SUFFIX 706

// Create list dialog (800).
#define IDC_CL_PATH 801
#define IDC_CL_BROWSE 802

// Sort list dialog (1000): the keys are IDC_SORT_NAME + SortKey, in its order.
#define IDC_SORT_NAME 1001
#define IDC_SORT_NATURAL 1002
#define IDC_SORT_FOLDER 1003
#define IDC_SORT_DATE 1004
#define IDC_SORT_SIZE 1005
#define IDC_SORT_TYPE 1006
#define IDC_SORT_REVERSE 1007
// File operations dialog (1100): which entries, and the destination.
#define IDC_FO_CURRENT 1101
#define IDC_FO_FILTERED 1102
#define IDC_FO_TAGGED 1103
#define IDC_FO_TAG 1104
#define IDC_FO_FOLDER 1105
#define IDC_FO_FOLDERLABEL 1106
#define IDC_FO_RECENT 1107  // the last four folders; a choice fills IDC_FO_FOLDER

// Name clash question (1200); the answers are its buttons.
#define IDC_CLASH_TEXT 1201
#define IDC_CLASH_REPLACE 1202
#define IDC_CLASH_SKIP 1203
#define IDC_CLASH_KEEPBOTH 1204
#define IDC_CLASH_FORALL 1205

// Progress of a file operation (1300).
#define IDC_PROGRESS_TEXT 1301

// Help contexts of the dialogs' Help buttons in TAVIRO_E.HLP.
#define HELPCTX_OPTIONS 1
#define HELPCTX_EXPORT 3
#define HELPCTX_CREATELIST 4
