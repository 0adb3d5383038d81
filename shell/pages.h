// The pages of a multi-page picture on show (a TIFF's): pane 1 tells "page 2 of 7", and Next
// Page and Previous Page read another page of the same file as a step reads another picture.
// Whatever else is shown (a step to another entry among them) starts at its first page.
#pragma once

#include "decode/load_context.h"

#include <cstddef>

// Called for every load that is put on show, shown or failed: its file and page, and the pages
// the load counted.
void NoteShownPages(const char* path, const LoadContext& context);
// "page 2 of 7" while the file on show has several pages, else "".
void DescribeShownPage(char* text, size_t size);
// The number of pages of the file on show (1 when nothing is on show).
int ShownPageCount(void);
// Next Page (direction 1) and Previous Page (-1): the page read and shown in place of the one on
// show, with the zoom and turn a step to another picture gives; at the first or last page the
// status bar says so and nothing changes.
void StepPage(int direction);
