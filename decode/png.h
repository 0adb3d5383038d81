// The PNG reader (libpng): every colour type and depth; palette and grey pictures stay palette
// pictures, transparency is laid over the load's backdrop, and an eXIf orientation is told.
#pragma once

#include "decode/load_context.h"
#include "decode/picture.h"

#include <cstdio>

int ProbePng(FILE* file);
int LoadPng(Picture* picture, FILE* file, LoadContext* context);
