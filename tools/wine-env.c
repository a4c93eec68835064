/* Windows helper of tools/wine-run: wine-env.exe NAME=VALUE... -- PROGRAM [ARGUMENTS...]
 * sets the variables, runs the program with the arguments and ends with its
 * exit status. Wine leaves out the host's QT_* variables when it starts a
 * program (so that a Linux Qt's settings never reach a Windows Qt); the tests
 * set them on purpose, and this passes them on from inside Windows. */
#include <windows.h>
#include <shellapi.h>
#include <stdio.h>
#include <stdlib.h>
#include <wchar.h>

/* Appends one argument to `line`, quoted so that the C runtime's parser gives it back unchanged. */
static void appendQuoted(wchar_t* line, const wchar_t* arg)
{
    wcscat(line, L" \"");
    size_t end = wcslen(line);
    for (const wchar_t* p = arg;; ++p) {
        size_t backslashes = 0;
        while (*p == L'\\') {
            ++p;
            ++backslashes;
        }
        if (*p == L'\0') {
            for (size_t i = 0; i < backslashes * 2; ++i)
                line[end++] = L'\\';
            break;
        }
        if (*p == L'"') {
            for (size_t i = 0; i < backslashes * 2 + 1; ++i)
                line[end++] = L'\\';
        } else {
            for (size_t i = 0; i < backslashes; ++i)
                line[end++] = L'\\';
        }
        line[end++] = *p;
    }
    line[end++] = L'"';
    line[end] = L'\0';
}

int wmain(void)
{
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    int i = 1;
    for (; i < argc && wcscmp(argv[i], L"--") != 0; ++i) {
        wchar_t* equals = wcschr(argv[i], L'=');
        if (equals == NULL) {
            fwprintf(stderr, L"wine-env: %ls is not NAME=VALUE\n", argv[i]);
            return 125;
        }
        *equals = L'\0';
        SetEnvironmentVariableW(argv[i], equals + 1);
    }
    if (i + 1 >= argc) {
        fwprintf(stderr, L"usage: wine-env NAME=VALUE... -- PROGRAM [ARGUMENTS...]\n");
        return 125;
    }
    size_t length = 1;
    for (int j = i + 1; j < argc; ++j)
        length += 3 + 2 * wcslen(argv[j]) + 2;
    wchar_t* line = calloc(length, sizeof(wchar_t));
    for (int j = i + 1; j < argc; ++j)
        appendQuoted(line, argv[j]);
    STARTUPINFOW startup;
    ZeroMemory(&startup, sizeof(startup));
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process;
    /* Under load wine now and then fails a start with an internal error
     * (1359) that a second try does not meet. */
    BOOL started = FALSE;
    for (int attempt = 0; attempt < 5 && !started; ++attempt) {
        if (attempt > 0)
            Sleep(200);
        started = CreateProcessW(argv[i + 1], line + 1, NULL, NULL, TRUE, 0, NULL, NULL, &startup, &process);
    }
    if (!started) {
        fwprintf(stderr, L"wine-env: cannot start %ls (error %lu)\n", argv[i + 1], GetLastError());
        return 125;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 1;
    GetExitCodeProcess(process.hProcess, &status);
    return (int)status;
}
