@echo off
rem Runs the test program with the exit code its first argument gives and
rem says what ERRORLEVEL it saw; the batch ends with the program's code.
echo batch: %1 and GREETING is %GREETING%
set EXITCODE=%1
TPROG.COM from batch
if errorlevel 1 echo batch: errorlevel 1 or more
if not errorlevel 1 echo batch: errorlevel 0
