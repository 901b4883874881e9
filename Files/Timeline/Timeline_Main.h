// The time-line table: time lines by index with their names, read from the
// TMLN chunk of the game data, and the running of a moment as an event of
// the instance that follows the time line.
//
// TMLN (offsets from the container's start): a counted list of records (0
// for an empty slot); a record is the offset of its name, the number of
// moments M, then M pairs {step, offset of the moment's event record}; an
// event record is a counted list of actions, the first of which holds the
// moment's code.
#pragma once

#include <cstdint>

class CObjectInstance;
class CTimeLine;
class FormReader;

// Empties the table (before the game data is read, and at shutdown).
void TimeLine_Init();
// The TMLN chunk reader. A record or moment that does not fit the chunk
// refuses the whole chunk and leaves the table empty.
bool TimeLine_Load(const FormReader& chunk);
// Registers the TMLN reader and the preparation step.
void TimeLine_RegisterChunkReader();
// Prepares the moments: compiles their code when the game carries source
// text. False after a compile failure (reported).
bool TimeLine_Prepare();

int32_t TimeLine_Count();
bool TimeLine_Exists(int32_t index);
CTimeLine* TimeLine_Get(int32_t index);
// The name of a time line, or "<undefined>".
const char* TimeLine_GetName(int32_t index);
// The first time line of exactly this name, or -1.
int32_t TimeLine_Find(const char* name);
// Time lines are never made while the game runs: always -1.
int32_t TimeLine_Add();
// Destroys a time line; later ones move down one index. False for an index
// out of range or an empty slot.
bool TimeLine_Delete(int32_t index);
// Removes the moment of exactly step `time` of a time line.
void TimeLine_DeleteMoment(int32_t index, int32_t time);

// Runs moment `moment` of time line `index` for self and other as the
// current event (time line, kind EVENT_KIND_TIMELINE, the moment's step);
// nothing while a room change is requested or when either does not exist.
void PerformEvent_TimeLine(CObjectInstance* self, CObjectInstance* other, int32_t index, int32_t moment);
