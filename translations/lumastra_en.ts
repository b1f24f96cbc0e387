<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pl">
<context>
    <name>GifMenu</name>
    <message>
        <source>Nagraj jako GIF…</source>
        <translation>Record as GIF…</translation>
    </message>
    <message>
        <source>Nagraj jako GIF</source>
        <translation>Record as GIF</translation>
    </message>
    <message>
        <source>Nie udało się zapisać animacji do pliku %1.</source>
        <translation>Could not write the animation to the file %1.</translation>
    </message>
    <message>
        <source>Animacje GIF (*.gif)</source>
        <translation>GIF animations (*.gif)</translation>
    </message>
    <message>
        <source>Nagrywanie animacji do pliku %1…</source>
        <translation>Recording the animation into %1…</translation>
    </message>
    <message>
        <source>Przerwij</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Zapisywanie pliku %1…</source>
        <translation>Writing %1…</translation>
    </message>
    <message>
        <source>Zapisano animację do pliku %1 (klatek: %2, %3 MB).</source>
        <translation>The animation is saved in %1 (%2 frames, %3 MB).</translation>
    </message>
    <message>
        <source>Nie udało się zapisać animacji do pliku %1: %2.</source>
        <translation>The animation could not be saved in %1: %2.</translation>
    </message>
</context>
<context>
    <name>GifRecording</name>
    <message>
        <source>nie udało się złożyć animacji GIF</source>
        <translation>the GIF animation could not be put together</translation>
    </message>
</context>
<context>
    <name>HistoryStrip</name>
    <message>
        <source>Kopiuj historię jako tekst</source>
        <translation>Copy history as text</translation>
    </message>
    <message>
        <source>Kopiuj historię jako LaTeX</source>
        <translation>Copy history as LaTeX</translation>
    </message>
    <message>
        <source>Kopiuj historię jako NumPy</source>
        <translation>Copy history as NumPy</translation>
    </message>
    <message>
        <source>Kopiuj historię jako MATLAB</source>
        <translation>Copy history as MATLAB</translation>
    </message>
    <message>
        <source>T₀: %1.</source>
        <translation>T₀: %1.</translation>
    </message>
    <message>
        <source>Ostatni wpis (Ctrl+Z go cofa): %1.</source>
        <translation>Last entry (Ctrl+Z undoes it): %1.</translation>
    </message>
    <message>
        <source>Cofniętych wpisów: %1.</source>
        <translation>Entries undone: %1.</translation>
    </message>
</context>
<context>
    <name>HistoryText</name>
    <message>
        <source>obrót wokół osi bazowej %1, mnoży z lewej</source>
        <translation>turn about the base axis %1, multiplies from the left</translation>
    </message>
    <message>
        <source>obrót wokół własnej osi %1, mnoży z prawej</source>
        <translation>turn about the own axis %1, multiplies from the right</translation>
    </message>
    <message>
        <source>przeciągnięcie myszą: obrót wokół prostej, mnoży z lewej</source>
        <translation>mouse drag: a turn about a line, multiplies from the left</translation>
    </message>
    <message>
        <source>obrót strzałkami: obrót wokół prostej, mnoży z lewej</source>
        <translation>arrow keys: a turn about a line, multiplies from the left</translation>
    </message>
    <message>
        <source>wpisana macierz</source>
        <translation>entered matrix</translation>
    </message>
    <message>
        <source>wpisana prosta i kąt</source>
        <translation>entered line and angle</translation>
    </message>
    <message>
        <source>wpisane kąty Eulera</source>
        <translation>entered Euler angles</translation>
    </message>
    <message>
        <source>wyzerowanie układu nowego</source>
        <translation>reset of the new frame</translation>
    </message>
    <message>
        <source>położenie na początku historii</source>
        <translation>the orientation where the history begins</translation>
    </message>
</context>
<context>
    <name>OtherTools</name>
    <message>
        <source>from_euler, wewnętrzne (osie wielkimi literami), stopnie</source>
        <translation>from_euler, intrinsic (upper-case axes), degrees</translation>
    </message>
    <message>
        <source>from_euler, zewnętrzne (osie małymi literami), stopnie</source>
        <translation>from_euler, extrinsic (lower-case axes), degrees</translation>
    </message>
    <message>
        <source>from_quat / as_quat: skalar na końcu (x, y, z, w)</source>
        <translation>from_quat / as_quat: scalar last (x, y, z, w)</translation>
    </message>
    <message>
        <source>from_rotvec / as_rotvec: oś razy kąt, radiany</source>
        <translation>from_rotvec / as_rotvec: axis times angle, radians</translation>
    </message>
    <message>
        <source>from_matrix / as_matrix: aktywna, obraca punkty</source>
        <translation>from_matrix / as_matrix: active, turns points</translation>
    </message>
    <message>
        <source>eul2rotm: wewnętrzne, radiany</source>
        <translation>eul2rotm: intrinsic, radians</translation>
    </message>
    <message>
        <source>quaternion, &quot;eulerd&quot;, &quot;point&quot;: osie stałe, stopnie</source>
        <translation>quaternion, &quot;eulerd&quot;, &quot;point&quot;: fixed axes, degrees</translation>
    </message>
    <message>
        <source>quaternion, &quot;eulerd&quot;, &quot;frame&quot;: osie ruchome, stopnie; rotmat(q, &quot;frame&quot;) jest pasywna</source>
        <translation>quaternion, &quot;eulerd&quot;, &quot;frame&quot;: moving axes, degrees; rotmat(q, &quot;frame&quot;) is passive</translation>
    </message>
    <message>
        <source>quaternion(w, x, y, z) / rotm2quat: skalar pierwszy</source>
        <translation>quaternion(w, x, y, z) / rotm2quat: scalar first</translation>
    </message>
    <message>
        <source>eul2r: Rz(phi)·Ry(theta)·Rz(psi), &apos;deg&apos;</source>
        <translation>eul2r: Rz(phi)·Ry(theta)·Rz(psi), &apos;deg&apos;</translation>
    </message>
    <message>
        <source>rpy2r, &apos;zyx&apos; (domyślna): Rz(yaw)·Ry(pitch)·Rx(roll), &apos;deg&apos;</source>
        <translation>rpy2r, &apos;zyx&apos; (default): Rz(yaw)·Ry(pitch)·Rx(roll), &apos;deg&apos;</translation>
    </message>
    <message>
        <source>rpy2r, &apos;xyz&apos;: Rx(yaw)·Ry(pitch)·Rz(roll), &apos;deg&apos;</source>
        <translation>rpy2r, &apos;xyz&apos;: Rx(yaw)·Ry(pitch)·Rz(roll), &apos;deg&apos;</translation>
    </message>
    <message>
        <source>rpy2r, &apos;yxz&apos;: Ry(yaw)·Rx(pitch)·Rz(roll), &apos;deg&apos;</source>
        <translation>rpy2r, &apos;yxz&apos;: Ry(yaw)·Rx(pitch)·Rz(roll), &apos;deg&apos;</translation>
    </message>
    <message>
        <source>angvec2r: kąt (radiany) wokół osi</source>
        <translation>angvec2r: angle (radians) about an axis</translation>
    </message>
    <message>
        <source>setRPY: Rz(yaw)·Ry(pitch)·Rx(roll), radiany</source>
        <translation>setRPY: Rz(yaw)·Ry(pitch)·Rx(roll), radians</translation>
    </message>
    <message>
        <source>geometry_msgs/Quaternion: x, y, z, w (skalar na końcu)</source>
        <translation>geometry_msgs/Quaternion: x, y, z, w (scalar last)</translation>
    </message>
    <message>
        <source>iloczyn AngleAxis: osie ruchome (wewnętrzne), radiany</source>
        <translation>AngleAxis product: moving axes (intrinsic), radians</translation>
    </message>
    <message>
        <source>iloczyn AngleAxis: osie stałe (zewnętrzne, w odwrotnej kolejności), radiany</source>
        <translation>AngleAxis product: fixed axes (extrinsic, reversed), radians</translation>
    </message>
    <message>
        <source>eulerAngles(%1): pierwszy kąt w [0, π], radiany</source>
        <translation>eulerAngles(%1): first angle in [0, π], radians</translation>
    </message>
    <message>
        <source>tryb obrotu %1 Euler: rotation_euler = kąty (X, Y, Z), radiany</source>
        <translation>rotation mode %1 Euler: rotation_euler = (X, Y, Z) angles, radians</translation>
    </message>
    <message>
        <source>tryb obrotu Quaternion (W, X, Y, Z)</source>
        <translation>rotation mode Quaternion (W, X, Y, Z)</translation>
    </message>
    <message>
        <source>tryb obrotu Axis Angle (W = kąt w radianach, X, Y, Z)</source>
        <translation>rotation mode Axis Angle (W = angle in radians, X, Y, Z)</translation>
    </message>
    <message>
        <source>aktywna: obraca punkty; jej kolumny to osie nowe</source>
        <translation>active: turns points; its columns are the new axes</translation>
    </message>
    <message>
        <source>pasywna (transponowana): przelicza współrzędne na układ nowy</source>
        <translation>passive (the transpose): turns coordinates into the new frame</translation>
    </message>
    <message>
        <source>skalar pierwszy (w, x, y, z)</source>
        <translation>scalar first (w, x, y, z)</translation>
    </message>
    <message>
        <source>skalar na końcu (x, y, z, w)</source>
        <translation>scalar last (x, y, z, w)</translation>
    </message>
    <message>
        <source>-q, skalar pierwszy: ten sam obrót</source>
        <translation>-q, scalar first: the same rotation</translation>
    </message>
    <message>
        <source>macierz</source>
        <translation>matrix</translation>
    </message>
    <message>
        <source>kwaternion</source>
        <translation>quaternion</translation>
    </message>
</context>
<context>
    <name>OtherToolsPanel</name>
    <message>
        <source>Inne programy</source>
        <translation>Other tools</translation>
    </message>
    <message>
        <source>Kliknięcie wiersza lub Enter kopiuje jego kod; Escape zamyka.</source>
        <translation>Click a line or press Enter to copy its code; Escape closes.</translation>
    </message>
    <message>
        <source>Zamknij</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Zamknij inne programy</source>
        <translation>Close other tools</translation>
    </message>
    <message>
        <source>Zamknij (Escape)</source>
        <translation>Close (Escape)</translation>
    </message>
    <message>
        <source>Ten obrót w innych programach (osie %1)</source>
        <translation>This rotation in other tools (axes %1)</translation>
    </message>
    <message>
        <source>Skopiowano: %1</source>
        <translation>Copied: %1</translation>
    </message>
    <message>
        <source>wybrany przypadek</source>
        <translation>the selected case</translation>
    </message>
</context>
<context>
    <name>Program</name>
    <message>
        <source>lumastra: --record: układ nowy leży na układzie bazowym, nie ma czego animować (%1)</source>
        <translation>lumastra: --record: the new frame lies on the base frame, there is nothing to animate (%1)</translation>
    </message>
    <message>
        <source>lumastra: --screenshot: nie udało się zapisać obrazu do pliku %1: %2</source>
        <translation>lumastra: --screenshot: could not save the picture to the file %1: %2</translation>
    </message>
    <message>
        <source>lumastra: --record: nie udało się zapisać pliku %1: %2</source>
        <translation>lumastra: --record: could not write the file %1: %2</translation>
    </message>
    <message>
        <source>lumastra: --worksheet: nie udało się zapisać pliku %1: %2</source>
        <translation>lumastra: --worksheet: could not write the file %1: %2</translation>
    </message>
    <message>
        <source>lumastra: brak ekranu (nie ustawiono DISPLAY ani WAYLAND_DISPLAY): okno programu potrzebuje ekranu; bez niego rysują tylko --screenshot, --record i --worksheet</source>
        <translation>lumastra: no display (neither DISPLAY nor WAYLAND_DISPLAY is set): the program&apos;s window needs one; without it only --screenshot, --record and --worksheet draw</translation>
    </message>
    <message>
        <source>lumastra: nie udało się połączyć z ekranem „%1”: okno programu potrzebuje ekranu; bez niego rysują tylko --screenshot, --record i --worksheet</source>
        <translation>lumastra: could not connect to the display “%1”: the program&apos;s window needs one; without it only --screenshot, --record and --worksheet draw</translation>
    </message>
</context>
<context>
    <name>ProgramOptions</name>
    <message>
        <source>lumastra: nieznana opcja „%1” (lista opcji: lumastra --help)</source>
        <translation>lumastra: unknown option “%1” (list of options: lumastra --help)</translation>
    </message>
    <message>
        <source>lumastra: po --language podaj język: pl albo en</source>
        <translation>lumastra: --language needs a language: pl or en</translation>
    </message>
    <message>
        <source>lumastra: nieznany język „%1” (do wyboru: pl, en)</source>
        <translation>lumastra: unknown language “%1” (choose pl or en)</translation>
    </message>
    <message>
        <source>Vantorel: obroty układu współrzędnych w przestrzeni trójwymiarowej.
Na czas pracy program przełącza ekran główny (X11) w tryb najbliższy 800x600
i po wyjściu przywraca poprzedni.
</source>
        <translation>Vantorel: rotations of a coordinate frame in three-dimensional space.
While it runs, the program switches the primary screen (X11) to the mode closest
to 800x600, and gives the earlier mode back on exit.
</translation>
    </message>
    <message>
        <source>lumastra: po --scale brak skali (np. --scale 1.5)</source>
        <translation>lumastra: --scale needs a scale (e.g. --scale 1.5)</translation>
    </message>
    <message>
        <source>lumastra: zła skala „%1” (liczba od 0.25 do 8, np. --scale 1.5)</source>
        <translation>lumastra: bad scale “%1” (a number from 0.25 to 8, e.g. --scale 1.5)</translation>
    </message>
    <message>
        <source>lumastra: złe ziarno „%1” (--exercises wymaga liczby całkowitej od 0 do 18446744073709551615)</source>
        <translation>lumastra: bad seed “%1” (--exercises needs a whole number from 0 to 18446744073709551615)</translation>
    </message>
    <message>
        <source>lumastra: zła liczba zadań „%1” (--count: od 1 do 100)</source>
        <translation>lumastra: bad number of tasks “%1” (--count: from 1 to 100)</translation>
    </message>
    <message>
        <source>lumastra: --screenshot: brak nazwy pliku</source>
        <translation>lumastra: --screenshot: no file name</translation>
    </message>
    <message>
        <source>lumastra: %1: położenie startowe podano już opcją %2</source>
        <translation>lumastra: %1: the start orientation was already given with %2</translation>
    </message>
    <message>
        <source>POŁOŻENIE układu nowego na starcie, zapisane jak w lumastra-calc (kąty w stopniach):
  --euler PRZYPADEK A B C   trzy kąty Eulera przypadku, np. --euler &quot;Z&apos;Y&apos;Z&apos;&quot; 30 20 10
  --line LX LY LZ KĄT       obrót o KĄT dookoła prostej o kierunku (LX, LY, LZ)
  --matrix T11 T12 ... T33  macierz kosinusów kierunkowych, wiersz po wierszu
</source>
        <translation>START, the new frame&apos;s orientation at start, written as for lumastra-calc (angles in degrees):
  --euler CASE A B C        three Euler angles of the case, e.g. --euler &quot;Z&apos;Y&apos;Z&apos;&quot; 30 20 10
  --line LX LY LZ ANGLE     a turn by ANGLE about the line with direction (LX, LY, LZ)
  --matrix T11 T12 ... T33  the direction cosine matrix, row by row
</translation>
    </message>
    <message>
        <source>lumastra: --count podaje liczbę zadań zestawu ćwiczeń, więc wymaga --exercises ZIARNO</source>
        <translation>lumastra: --count gives the number of tasks of an exercise set, so it needs --exercises SEED</translation>
    </message>
    <message>
        <source>lumastra: %1: brak nazwy pliku</source>
        <translation>lumastra: %1: no file name</translation>
    </message>
    <message>
        <source>lumastra: zły rozmiar „%1” (--record-size SZERxWYS, każdy bok od 16 do 4096, np. 982x822)</source>
        <translation>lumastra: bad size “%1” (--record-size WxH, each side from 16 to 4096, e.g. 982x822)</translation>
    </message>
    <message>
        <source>lumastra: zła liczba klatek na sekundę „%1” (--fps: od 1 do 50)</source>
        <translation>lumastra: bad number of frames per second “%1” (--fps: from 1 to 50)</translation>
    </message>
    <message>
        <source>lumastra: %1 dotyczy nagrania, więc wymaga --record PLIK</source>
        <translation>lumastra: %1 is about a recording, so it needs --record FILE</translation>
    </message>
    <message>
        <source>lumastra: --record nagrywa animację położenia startowego, więc wymaga --line, --euler albo --matrix</source>
        <translation>lumastra: --record records the animation of the start orientation, so it needs --line, --euler or --matrix</translation>
    </message>
    <message>
        <source>lumastra: --worksheet zapisuje zestaw ćwiczeń, więc wymaga --exercises ZIARNO</source>
        <translation>lumastra: --worksheet writes an exercise set, so it needs --exercises SEED</translation>
    </message>
    <message>
        <source>lumastra: podaj tylko jedną z opcji --screenshot, --record i --worksheet</source>
        <translation>lumastra: give only one of --screenshot, --record and --worksheet</translation>
    </message>
    <message>
        <source>Użycie: lumastra [debug] [--keep-display] [--scale S] [--language pl|en]
                [POŁOŻENIE] [--gimbal] [--screenshot PLIK]
                [--exercises ZIARNO [--count N]]
       lumastra POŁOŻENIE --record PLIK [--record-size SZERxWYS] [--fps N]
       lumastra --exercises ZIARNO [--count N] --worksheet PLIK
       lumastra --help | --version
</source>
        <translation>Usage: lumastra [debug] [--keep-display] [--scale S] [--language pl|en]
                [START] [--gimbal] [--screenshot FILE]
                [--exercises SEED [--count N]]
       lumastra START --record FILE [--record-size WxH] [--fps N]
       lumastra --exercises SEED [--count N] --worksheet FILE
       lumastra --help | --version
</translation>
    </message>
    <message>
        <source>  debug            pokazuje liczbę klatek na sekundę (pierwszy argument poza opcjami)
  --keep-display   nie zmienia trybu ekranu; okno zajmuje cały bieżący ekran,
                   a układ okna rośnie razem z nim
  --scale S        rysuje układ okna S razy większy (0.25 do 8, np. 1.5 dla rzutnika,
                   1 w rozmiarze projektu; najwyżej tyle, ile mieści okno);
                   nie zmienia trybu ekranu
  --language pl|en język programu: polski albo angielski (bez tej opcji: język
                   pulpitu, polski dla C i POSIX, angielski dla innych języków)
  --exercises ZIARNO
                   zaczyna od zestawu ćwiczeń o tym ziarnie (odpowiedzi do niego
                   wypisuje lumastra-calc exercises)
  --count N        liczba zadań zestawu (1..100, domyślnie 5)
  --gimbal         pokazuje pierścienie przegubu wybranego przypadku
  --screenshot PLIK
                   zapisuje obraz okna w stanie startowym do pliku PNG i kończy działanie;
                   bez ekranu rysuje poza ekranem
  --record PLIK    nagrywa animację od układu bazowego do położenia startowego do pliku
                   GIF i kończy działanie: z --euler obroty o kąty Eulera (pierwszy
                   zestaw), inaczej obrót dookoła prostej; bez ekranu rysuje poza ekranem
  --record-size SZERxWYS
                   rozmiar nagrania w pikselach (domyślnie 982x822)
  --fps N          liczba klatek nagrania na sekundę (1..50, domyślnie 25)
  --worksheet PLIK zapisuje zestaw ćwiczeń z --exercises jako arkusz PDF do druku,
                   z odpowiedziami na ostatniej stronie, i kończy działanie
  --help           wyświetla ten tekst i kończy działanie
  --version        wyświetla wersję programu i kończy działanie
</source>
        <translation>  debug            shows the frames per second (the first argument that is not an option)
  --keep-display   leaves the display mode as it is; the window fills the current screen,
                   and the window&apos;s layout grows with it
  --scale S        draws the window&apos;s layout S times its size (0.25 to 8, e.g. 1.5 for a
                   projector, 1 at the design size; at most what the window holds);
                   leaves the display mode as it is
  --language pl|en the program&apos;s language: Polish or English (without it: the desktop&apos;s
                   language; Polish for C and POSIX, English for any other language)
  --exercises SEED
                   starts with the exercise set of this seed (lumastra-calc exercises
                   prints its answers)
  --count N        the number of tasks of the set (1..100, 5 when not given)
  --gimbal         shows the gimbal rings of the selected case
  --screenshot FILE
                   draws the window&apos;s start state into the PNG file FILE and exits;
                   without a display it draws off screen
  --record FILE    records the animation from the base frame to the start orientation into
                   the GIF file FILE and exits: with --euler the turns by the Euler angles
                   (the first set), otherwise the turn about the line; without a display
                   it draws off screen
  --record-size WxH
                   the recording&apos;s size in pixels (982x822 when not given)
  --fps N          the recording&apos;s frames per second (1..50, 25 when not given)
  --worksheet FILE writes the exercise set of --exercises into FILE as a printable PDF
                   worksheet, with the answers on its last page, and exits
  --help           prints this text and exits
  --version        prints the program&apos;s version and exits
</translation>
    </message>
    <message>
        <source>lumastra: nieznany argument „%1” (poza opcjami program przyjmuje tylko słowo debug; lista opcji: lumastra --help)</source>
        <translation>lumastra: unknown argument “%1” (besides options the program takes only the word debug; list of options: lumastra --help)</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source> obrót dookoła prostej </source>
        <translation> rotation about a line </translation>
    </message>
    <message>
        <source>green|ANIMACJA</source>
        <extracomment>A button picture: the colour before the bar stays as it is, the caption follows it; \n starts a new line. The caption is drawn as large as the button allows, and not smaller than the Polish one.</extracomment>
        <translatorcomment>&quot;ANIMATION&quot; is wider than the Polish caption and would be drawn smaller; &quot;ANIMATE&quot; keeps the size.</translatorcomment>
        <translation>green|ANIMATE</translation>
    </message>
    <message>
        <source> macierz kosinusów kierunkowych </source>
        <translation> direction cosine matrix </translation>
    </message>
    <message>
        <source> kąty Eulera </source>
        <translation> Euler angles </translation>
    </message>
    <message>
        <source>wokół osi układu bazowego</source>
        <translatorcomment>Heading of the rotation buttons about the base frame&apos;s axes (195 pixels wide).</translatorcomment>
        <translation>about the base frame&apos;s axes</translation>
    </message>
    <message>
        <source>wokół osi układu nowego</source>
        <translatorcomment>Heading of the rotation buttons about the new frame&apos;s own axes (195 pixels wide).</translatorcomment>
        <translation>about the new frame&apos;s axes</translation>
    </message>
    <message>
        <source> Macierz kosinusów kierunkowych </source>
        <translation> Direction cosine matrix </translation>
    </message>
    <message>
        <source>   Powyższa macierz reprezentuje szczególny przypadek przekształcenia
jednego układu współrzędnych w drugi, przy którym nie następuje żadne
przesunięcie, a jedynie obrót układu.</source>
        <translation>   The matrix above is a special case of the transformation of one
coordinate frame into another: one without any translation, only
a rotation of the frame.</translation>
    </message>
    <message>
        <source>   Wektory n, o, a (zawarte w pierwszych trzech kolumnach tej macierzy)
odpowiadają rzutom kolejnych osi (X, Y, Z) nowego układu na osie
układu pierwotnego.</source>
        <translation>   The vectors n, o, a (the first three columns of this matrix) are
the projections of the successive axes (X, Y, Z) of the new frame
onto the axes of the original frame.</translation>
    </message>
    <message>
        <source>Poniżej podano operatory obrotu dookoła każdej z osi układu...</source>
        <translation>Below are the rotation operators about each axis of the frame...</translation>
    </message>
    <message>
        <source>oraz ich rozwiązania dla kąta równego 90 stopni:</source>
        <translation>and their values for an angle of 90 degrees:</translation>
    </message>
    <message>
        <source> Obrót układu dookoła jednej prostej </source>
        <translation> Rotation of the frame about a single line </translation>
    </message>
    <message>
        <source>   Każdy obrót układu współrzędnych (zmianę jego orientacji w przestrzeni)
można uzyskać za pomocą jednego tylko obrotu dookoła określonej prostej
o określony kąt.</source>
        <translation>   Every rotation of a coordinate frame (a change of its orientation in
space) can be obtained by one single rotation about a certain line
through a certain angle.</translation>
    </message>
    <message>
        <source>   Wartość tego kąta oraz współczynniki kierunkowe prostej możemy
obliczyć korzystając z poniższych wzorów:</source>
        <translation>   The angle and the direction cosines of the line can be computed
with the formulas below:</translation>
    </message>
    <message>
        <source> Kąty EULERA </source>
        <translation> EULER angles </translation>
    </message>
    <message>
        <source>   Zestaw trzech kątów Eulera pozwala na zadanie dowolnego obrotu układu
współrzędnych. Kolejne kąty oznaczają obrót układu dookoła wybranych osi
układu bazowego (tzw. osi &quot;starych&quot; - np. X Y Z) lub też dookoła osi nowego 
układu (osi &quot;nowych&quot; - np. X&apos; Y&apos; Z&apos;). </source>
        <translation>   A set of three Euler angles describes any rotation of a coordinate
frame. The successive angles are rotations about chosen axes of the
base frame (the &quot;old&quot; axes, e.g. X Y Z) or about the axes of the new
frame (the &quot;new&quot; axes, e.g. X&apos; Y&apos; Z&apos;).</translation>
    </message>
    <message>
        <source>   Trzy kolejne osie, według których będziemy dokonywali obrotów układu,
określone są przez jedną z dwunastu kombinacji Eulera. Uwzględniając fakt,
że możemy brać pod uwagę albo osie &quot;stare&quot; albo &quot;nowe&quot; - otrzymujemy
w sumie 24 przypadki.</source>
        <translation>   The three successive axes of the rotations are given by one of the
twelve Euler combinations. As either the &quot;old&quot; or the &quot;new&quot; axes can
be taken, there are 24 cases in all.</translation>
    </message>
    <message>
        <source>Ponadto, dla każdego z tych przypadków, istnieją dwie możliwości uzyskania
końcowej orientacji układu - stąd dwa zestawy kątów:</source>
        <translation>Moreover, in each of these cases there are two ways of reaching the
final orientation of the frame - hence two sets of angles:</translation>
    </message>
    <message>
        <source>oraz</source>
        <translation>and</translation>
    </message>
    <message>
        <source>Poniżej podane są wzory dla wybranej właśnie po prawej stronie kombinacji:</source>
        <translation>Below are the formulas for the combination now selected on the right:</translation>
    </message>
    <message>
        <source>lub</source>
        <translation>or</translation>
    </message>
    <message>
        <source>red|WYZERUJ\nBAZOWY</source>
        <extracomment>A button picture: the colour before the bar stays as it is, the caption follows it; \n starts a new line. The caption is drawn as large as the button allows, and not smaller than the Polish one.</extracomment>
        <translation>red|RESET
BASE</translation>
    </message>
    <message>
        <source>red|WYZERUJ\nNOWY</source>
        <extracomment>A button picture: the colour before the bar stays as it is, the caption follows it; \n starts a new line. The caption is drawn as large as the button allows, and not smaller than the Polish one.</extracomment>
        <translation>red|RESET
NEW</translation>
    </message>
    <message>
        <source>blue|Opis programu</source>
        <extracomment>A button picture: the colour before the bar stays as it is, the caption follows it; \n starts a new line. The caption is drawn as large as the button allows, and not smaller than the Polish one.</extracomment>
        <translatorcomment>The description of the program and of its use; &quot;About the program&quot; does not fit the button at the Polish size.</translatorcomment>
        <translation>blue|Description</translation>
    </message>
    <message>
        <source>blue|Wyjście</source>
        <extracomment>A button picture: the colour before the bar stays as it is, the caption follows it; \n starts a new line. The caption is drawn as large as the button allows, and not smaller than the Polish one.</extracomment>
        <translation>blue|Exit</translation>
    </message>
    <message>
        <source>     Program ten powstał jako dodatkowa praca związana z zajęciami z Podstaw Robotyki, a ma na celu
ułatwienie każdemu zapoznania się z wykorzystywanymi bardzo często na tych zajęciach operatorami
obrotu układów współrzędnych.</source>
        <translation>     This program was written as additional work for the Fundamentals of Robotics course. It aims
to make it easy for everyone to get to know the rotation operators of coordinate frames, which
that course uses very often.</translation>
    </message>
    <message>
        <source>Autor programu:</source>
        <translation>Author:</translation>
    </message>
    <message>
        <source>Prowadzący zajęcia:</source>
        <translation>Course instructor:</translation>
    </message>
    <message>
        <source>Obsługa programu:</source>
        <translation>Using the program:</translation>
    </message>
    <message>
        <source>     Większą część ekranu zajmuje okienko, w którym przedstawiono trójwymiarowy widok dwóch
układów: bazowego (kolor szary) oraz drugiego, który będziemy obracali. Dla łatwiejszego
rozróżnienia osie drugiego układu oznaczone są różnymi kolorami:</source>
        <translation>     Most of the screen is taken by a window with a three-dimensional view of two frames:
the base frame (grey) and a second frame, which we are going to rotate. To tell them apart
more easily, the axes of the second frame have different colours:</translation>
    </message>
    <message>
        <source> - oś X - kolorem czerwonym,</source>
        <translation> - the X axis is red,</translation>
    </message>
    <message>
        <source> - oś Y - zielonym,</source>
        <translation> - the Y axis green,</translation>
    </message>
    <message>
        <source> - oś Z - niebieskim.</source>
        <translation> - the Z axis blue.</translation>
    </message>
    <message>
        <source>Zadając dowolny obrót naszemu układowi (w jaki sposób - o tym za chwilę) uaktualniane są na
bieżąco trzy ramki znajdujące się po prawej stronie ekranu. Znajdują się w nich kolejno:</source>
        <translation>Whenever our frame is rotated (how - we shall see in a moment), the three boxes on the right
of the screen follow at once. They show, in turn:</translation>
    </message>
    <message>
        <source> - macierz kosinusów kierunkowych,</source>
        <translation> - the direction cosine matrix,</translation>
    </message>
    <message>
        <source> - parametry takiej prostej oraz kąt, przy których obracając układ bazowy dookoła tej prostej 
   o dany kąt otrzymamy zadany układ końcowy,</source>
        <translation> - the line and the angle such that rotating the base frame about this line through this
   angle gives the final frame,</translation>
    </message>
    <message>
        <source> - dwa zestawy kątów Eulera dla wybranej kombinacji.</source>
        <translation> - two sets of Euler angles for the chosen combination.</translation>
    </message>
    <message>
        <source>Dokładniejsze opisy zawartości tych ramek uzyskamy naciskając w każdej z nich przycisk</source>
        <translatorcomment>The picture of the information button stands at the end of this line: keep it short enough to end before the picture.</translatorcomment>
        <translation>A closer explanation of what each box holds appears while you hold down its button</translation>
    </message>
    <message>
        <source>Żądany obrót układu możemy uzyskać na wiele sposobów:</source>
        <translation>The frame can be rotated in many ways:</translation>
    </message>
    <message>
        <source>1. Korzystając z czerwonych przycisków poniżej okna w widokiem układu.</source>
        <translation>1. With the red buttons below the window with the view of the frames.</translation>
    </message>
    <message>
        <source>     Znajdują się tam dwa zestawy przycisków:</source>
        <translation>     There are two sets of buttons there:</translation>
    </message>
    <message>
        <source>     - po lewej - obracające układ dookoła osi układu bazowego,</source>
        <translation>     - on the left - rotations about the base frame&apos;s axes,</translation>
    </message>
    <message>
        <source>     - po prawej - obracające układ dookoła już jego własnych osi.</source>
        <translation>     - on the right - rotations about the new frame&apos;s own axes.</translation>
    </message>
    <message>
        <source>     Przyciski oznaczone jako X+, Y+, Z+ wykonują obrót o kąt dodatni, a te z minusami
     na końcu - o kąt ujemny.</source>
        <translation>     The buttons marked X+, Y+, Z+ rotate through a positive angle, and those with a minus
     at the end - through a negative angle.</translation>
    </message>
    <message>
        <source>     Każdy z nich możemy wcisnąć lewym przyciskiem myszki powodując powolne obracanie
     się układu, albo prawym, co daje znacznie szybszy obrót.</source>
        <translation>     Each of them can be held down with the left mouse button, which turns the frame
     slowly, or with the right one, which turns it much faster.</translation>
    </message>
    <message>
        <source>2. Druga - znacznie wygodniejsza (choć pewnie mniej dokładna) możliwość polega na
     zwyczajnym &quot;przeciąganiu&quot; układu myszką. Wystarczy wcisnąć przycisk myszki (lewy lub
     prawy) w dowolnym miejscu okienka z widokiem układów i wciąż go trzymając przesunąć
     kursor w inne miejsce.</source>
        <translation>2. The second way - much handier (though probably less precise) - is simply
     &quot;dragging&quot; the frame with the mouse. Press a mouse button (left or
     right) anywhere in the window with the view of the frames and, still holding it,
     move the pointer to another place.</translation>
    </message>
    <message>
        <source>     Lewy przycisk myszki powoduje obracanie nowego układu, natomiast prawy obraca całość
     (układ bazowy wraz ze znajdującym się w nim drugim układem), co pozwala na obejrzenie
     obu układów np. &quot;od drugiej strony&quot;.</source>
        <translation>     The left mouse button rotates the new frame, while the right one rotates everything
     (the base frame together with the second frame inside it), so that both frames can
     be seen e.g. &quot;from the other side&quot;.</translation>
    </message>
    <message>
        <source>3. W każdej chwili możemy przywrócić początkowe ustawienia obu układów.</source>
        <translation>3. At any moment both frames can be brought back to where they started.</translation>
    </message>
    <message>
        <source>     Przycisk &quot;Wyzeruj bazowy&quot; przywraca taką orientację układu bazowego, w jakiej znajdował
     się on zaraz po uruchomieniu programu.</source>
        <translation>     The &quot;Reset base&quot; button gives the base frame back the orientation it had right
     after the program started.</translation>
    </message>
    <message>
        <source>     Drugi przycisk - &quot;Wyzeruj nowy&quot; - powoduje wyzerowanie drugiego układu, czyli pokrycie się
     jego osi z osiami układu bazowego.</source>
        <translation>     The other button - &quot;Reset new&quot; - resets the second frame, so that its axes coincide
     with the axes of the base frame.</translation>
    </message>
    <message>
        <source>4. Ostatnia możliwość to zmienianie wybranych parametrów w jednej z ramek po prawej
     stronie ekranu - np. wartości poszczególnych kątów Eulera.</source>
        <translation>4. The last way is to change chosen values in one of the boxes on the right
     of the screen - e.g. the values of single Euler angles.</translation>
    </message>
    <message>
        <source>     Po wskazaniu myszką takiej wartości, obok niej ukazują się dwie strzałeczki, których
     kliknięcie odpowiednio zwiększa ją lub zmniejsza.</source>
        <translation>     When the mouse points at such a value, two small arrows appear beside it; clicking
     them makes the value larger or smaller.</translation>
    </message>
    <message>
        <source>     Dla uzyskania szybszej zmiany można się posłużyć inną metodą - przeciągając myszką
     (w górę lub w dół) pasek znajdujący się pomiędzy tymi strzałeczkami.</source>
        <translation>     For a faster change there is another way: drag the bar between the two arrows
     with the mouse (up or down).</translation>
    </message>
    <message>
        <source>     Najważniejszą jednak funkcją niniejszego programu jest przedstawianie przechodzenia
z układu bazowego do układu nowego w formie trójwymiarowej animacji.</source>
        <translation>     The most important task of this program, however, is to show the passage from the
base frame to the new frame as a three-dimensional animation.</translation>
    </message>
    <message>
        <source>Do jej wywoływania służą trzy zielone przyciski &quot;Animacja&quot;.</source>
        <translation>The three green &quot;Animate&quot; buttons start it.</translation>
    </message>
    <message>
        <source>     Pierwszy z nich, znajdujący się w ramce &quot;obrót dookoła prostej&quot;, jak łatwo można się
domyśleć - wywołuje animację obrotu układu dookoła jednej prostej o wyświetlonych obok
niego współczynnikach kierunkowych i o podany powyżej kąt.</source>
        <translation>     The first of them, in the &quot;rotation about a line&quot; box, as is easy to guess, animates
the rotation of the frame about a single line with the direction cosines shown beside
it, through the angle given above.</translation>
    </message>
    <message>
        <source>     Dwa pozostałe przyciski dotyczą kątów Eulera i wywołują animację kolejno trzech obrotów
wokół kolejnych osi (zależnie od wybranej kombinacji) - jeden przycisk według pierwszego
zestawu kątów, a drugi - według drugiego.</source>
        <translation>     The other two buttons belong to the Euler angles and animate three rotations in turn
about successive axes (depending on the chosen combination) - one button with the first
set of angles, the other with the second.</translation>
    </message>
    <message>
        <source>     Podczas każdej animacji w okienku pojawiają się nowe elementy:</source>
        <translation>     During each animation new things appear in the window:</translation>
    </message>
    <message>
        <source> - żółta prosta wskazująca oś (prostą), wokół której dokonywany jest obrót,</source>
        <translation> - a yellow line showing the axis (line) about which the frame turns,</translation>
    </message>
    <message>
        <source> - zbudowany z &quot;kresek&quot; układ końcowy, z którym powinien pokryć się ten obracany
   po zakończeniu całej animacji.</source>
        <translation> - a final frame drawn in &quot;dashes&quot;, with which the turning frame should coincide
   at the end of the animation.</translation>
    </message>
    <message>
        <source>W nagrodę za dotarcie do końca tego tekstu :-)))  - informacja, jak schować ten opis:</source>
        <translation>As a reward for reaching the end of this text :-)))  - how to hide this description:</translation>
    </message>
    <message>
        <source> - wystarczy ponownie wcisnąć przycisk &quot;Opis programu&quot;.</source>
        <translation> - just press the &quot;Description&quot; button again.</translation>
    </message>
    <message>
        <source>green|Sprawdź</source>
        <extracomment>A button picture: the colour before the bar stays as it is, the caption follows it; \n starts a new line. The caption is drawn as large as the button allows, and not smaller than the Polish one.</extracomment>
        <translation>green|Check</translation>
    </message>
    <message>
        <source>blue|Dalej</source>
        <extracomment>A button picture: the colour before the bar stays as it is, the caption follows it; \n starts a new line. The caption is drawn as large as the button allows, and not smaller than the Polish one.</extracomment>
        <translation>blue|Next</translation>
    </message>
    <message>
        <source>red|Zakończ</source>
        <extracomment>A button picture: the colour before the bar stays as it is, the caption follows it; \n starts a new line. The caption is drawn as large as the button allows, and not smaller than the Polish one.</extracomment>
        <translation>red|End</translation>
    </message>
    <message>
        <source>blue|Ćwiczenia</source>
        <extracomment>A button picture: the colour before the bar stays as it is, the caption follows it; \n starts a new line. The caption is drawn as large as the button allows, and not smaller than the Polish one.</extracomment>
        <translation>blue|Exercises</translation>
    </message>
    <message>
        <source>5. Program można obsługiwać samą klawiaturą. Klawisze Tab i Shift+Tab przechodzą między</source>
        <translation>5. The program can be used with the keyboard alone. Tab and Shift+Tab move between</translation>
    </message>
    <message>
        <source>     przyciskami i polami; Spacja lub Enter wciska przycisk (Shift+Spacja: obrót o 5°),</source>
        <translation>     the buttons and fields; Space or Enter presses a button (Shift+Space: a 5° turn),</translation>
    </message>
    <message>
        <source>     a przytrzymany klawisz działa jak przytrzymany przycisk myszy. W polach strzałki w górę</source>
        <translation>     and a held key works like a held mouse button. In the fields Up and Down change</translation>
    </message>
    <message>
        <source>     i w dół zmieniają wartość o krok, PgUp i PgDn o dziesięć kroków, cyfry wpisują</source>
        <translation>     the value by one step, PgUp and PgDn by ten steps, digits type a number, Enter</translation>
    </message>
    <message>
        <source>     liczbę, Enter ją zatwierdza, a Escape odrzuca. W okienku z układami strzałki obracają</source>
        <translation>     applies it and Escape drops it. In the view the arrows turn the new frame, with</translation>
    </message>
    <message>
        <source>     układ nowy, a ze Shiftem całą scenę. Skróty działają zawsze: X, Y, Z obracają układ nowy</source>
        <translation>     Shift the whole scene. Shortcuts work anywhere: X, Y, Z turn the new frame about</translation>
    </message>
    <message>
        <source>     układu bazowego; R zeruje układ nowy, Ctrl+R bazowy; Escape zamyka opis, Ctrl+Q kończy.</source>
        <translation>     axes; R resets the new frame, Ctrl+R the base frame; Escape closes, Ctrl+Q quits.</translation>
    </message>
    <message>
        <source>%1, wokół osi układu bazowego</source>
        <translation>%1, about the base frame&apos;s axes</translation>
    </message>
    <message>
        <source>%1, wokół osi układu nowego</source>
        <translation>%1, about the new frame&apos;s axes</translation>
    </message>
    <message>
        <source>%1 (klawisz %2; Shift+Spacja: o 5°)</source>
        <translation>%1 (key %2; Shift+Space: by 5°)</translation>
    </message>
    <message>
        <source>Wyzeruj układ nowy</source>
        <translation>Reset the new frame</translation>
    </message>
    <message>
        <source>Wyzeruj układ nowy (klawisz %1)</source>
        <translation>Reset the new frame (key %1)</translation>
    </message>
    <message>
        <source>Wyzeruj układ bazowy</source>
        <translation>Reset the base frame</translation>
    </message>
    <message>
        <source>Wyzeruj układ bazowy (klawisz %1)</source>
        <translation>Reset the base frame (key %1)</translation>
    </message>
    <message>
        <source>Animacja obrotu dookoła prostej</source>
        <translation>Animate the rotation about the line</translation>
    </message>
    <message>
        <source>Animacja obrotów o kąty Eulera, pierwszy zestaw</source>
        <translation>Animate the Euler rotations, first set</translation>
    </message>
    <message>
        <source>Animacja obrotów o kąty Eulera, drugi zestaw</source>
        <translation>Animate the Euler rotations, second set</translation>
    </message>
    <message>
        <source>Objaśnienie: macierz kosinusów kierunkowych</source>
        <translation>Explanation: direction cosine matrix</translation>
    </message>
    <message>
        <source>Objaśnienie: obrót dookoła prostej</source>
        <translation>Explanation: rotation about a line</translation>
    </message>
    <message>
        <source>Objaśnienie: kąty Eulera</source>
        <translation>Explanation: Euler angles</translation>
    </message>
    <message>
        <source>%1 (przytrzymaj przycisk lub Spację)</source>
        <translation>%1 (hold the button or Space)</translation>
    </message>
    <message>
        <source>Opis programu</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Wyjście</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Wyjście (%1)</source>
        <translation>Exit (%1)</translation>
    </message>
    <message>
        <source>T%1%2</source>
        <translation>T%1%2</translation>
    </message>
    <message>
        <source>θ</source>
        <translation>θ</translation>
    </message>
    <message>
        <source>kąt obrotu dookoła prostej, w stopniach</source>
        <translation>angle of the rotation about the line, in degrees</translation>
    </message>
    <message>
        <source>lx</source>
        <translation>lx</translation>
    </message>
    <message>
        <source>ly</source>
        <translation>ly</translation>
    </message>
    <message>
        <source>lz</source>
        <translation>lz</translation>
    </message>
    <message>
        <source>składowa kierunku prostej</source>
        <translation>component of the line&apos;s direction</translation>
    </message>
    <message>
        <source>α₁</source>
        <translation>α₁</translation>
    </message>
    <message>
        <source>β₁</source>
        <translation>β₁</translation>
    </message>
    <message>
        <source>γ₁</source>
        <translation>γ₁</translation>
    </message>
    <message>
        <source>α₂</source>
        <translation>α₂</translation>
    </message>
    <message>
        <source>β₂</source>
        <translation>β₂</translation>
    </message>
    <message>
        <source>γ₂</source>
        <translation>γ₂</translation>
    </message>
    <message>
        <source>Przypadek kątów Eulera</source>
        <translation>Euler case</translation>
    </message>
    <message>
        <source>lewa kolumna: obroty wokół osi starych, prawa: wokół osi nowych</source>
        <translation>left column: rotations about the old axes, right: about the new axes</translation>
    </message>
    <message>
        <source>Pasek tytułowy</source>
        <translation>Title bar</translation>
    </message>
    <message>
        <source>Zerowanie układów</source>
        <translation>Resetting the frames</translation>
    </message>
    <message>
        <source>Wybór przypadku</source>
        <translation>Case selection</translation>
    </message>
    <message>
        <source>Widok</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Przesłona</source>
        <translation>Cover</translation>
    </message>
    <message>
        <source>Obsługa programu</source>
        <translation>Using the program</translation>
    </message>
    <message>
        <source>Klatki na sekundę</source>
        <translation>Frames per second</translation>
    </message>
    <message>
        <source>rysunek przycisku objaśnienia</source>
        <translation>picture of an explanation button</translation>
    </message>
    <message>
        <source>Widok trójwymiarowy układów</source>
        <translation>3-D view of the frames</translation>
    </message>
    <message>
        <source>Wzory dla przypadku %1: %2.</source>
        <translation>Formulas for case %1: %2.</translation>
    </message>
    <message>
        <source>Układ nowy pokrywa się z układem bazowym.</source>
        <translation>The new frame coincides with the base frame.</translation>
    </message>
    <message>
        <source>Układ nowy jest obrócony względem bazowego.</source>
        <translation>The new frame is turned from the base frame.</translation>
    </message>
    <message>
        <source>Układ nowy jest obrócony względem bazowego o %1° dookoła prostej (%2; %3; %4).</source>
        <translation>The new frame is turned from the base frame by %1° about the line (%2; %3; %4).</translation>
    </message>
    <message>
        <source>Kąty Eulera przypadku %1 (%2): α₁ = %3°, β₁ = %4°, γ₁ = %5°, albo α₂ = %6°, β₂ = %7°, γ₂ = %8°.</source>
        <translation>Euler angles of case %1 (%2): α₁ = %3°, β₁ = %4°, γ₁ = %5°, or α₂ = %6°, β₂ = %7°, γ₂ = %8°.</translation>
    </message>
    <message>
        <source>wokół osi starych</source>
        <translation>about the old axes</translation>
    </message>
    <message>
        <source>wokół osi nowych</source>
        <translation>about the new axes</translation>
    </message>
    <message>
        <source>Kopiuj jako tekst</source>
        <translation>Copy as text</translation>
    </message>
    <message>
        <source>Kopiuj jako LaTeX</source>
        <translation>Copy as LaTeX</translation>
    </message>
    <message>
        <source>Kopiuj jako NumPy</source>
        <translation>Copy as NumPy</translation>
    </message>
    <message>
        <source>Kopiuj jako MATLAB</source>
        <translation>Copy as MATLAB</translation>
    </message>
    <message>
        <source>macierz kosinusów kierunkowych:</source>
        <translation>direction cosine matrix:</translation>
    </message>
    <message>
        <source>obrót dookoła prostej: kierunek</source>
        <translation>rotation about a line: direction</translation>
    </message>
    <message>
        <source>kąt</source>
        <translation>angle</translation>
    </message>
    <message>
        <source>kąty Eulera</source>
        <translation>Euler angles</translation>
    </message>
    <message>
        <source>kwaternion (w, x, y, z), część skalarna pierwsza:</source>
        <translation>quaternion (w, x, y, z), scalar part first:</translation>
    </message>
    <message>
        <source>kwaternion (w, x, y, z), część skalarna pierwsza</source>
        <translation>quaternion (w, x, y, z), scalar part first</translation>
    </message>
    <message>
        <source>Zapisz widok jako PNG</source>
        <translation>Save the view as PNG</translation>
    </message>
    <message>
        <source>Obrazy PNG (*.png)</source>
        <translation>PNG images (*.png)</translation>
    </message>
    <message>
        <source>Ziarno %1 · wynik %2/%3</source>
        <translation>Seed %1 · score %2/%3</translation>
    </message>
    <message>
        <source>Koniec zestawu: %1 z %2 dobrze</source>
        <translation>End of the set: %1 of %2 right</translation>
    </message>
    <message>
        <source>Ustaw układ</source>
        <translation>Set the frame</translation>
    </message>
    <message>
        <source>Podaj kąty Eulera</source>
        <translation>Give the Euler angles</translation>
    </message>
    <message>
        <source>Podaj prostą i kąt</source>
        <translation>Give the line and angle</translation>
    </message>
    <message>
        <source>%1/%2: %3</source>
        <translation>%1/%2: %3</translation>
    </message>
    <message>
        <source>na układ końcowy (kreskowy)</source>
        <translation>onto the end frame (dashed)</translation>
    </message>
    <message>
        <source>wpisz α₁, β₁, γ₁</source>
        <translation>enter α₁, β₁, γ₁</translation>
    </message>
    <message>
        <source>wpisz prostą i kąt θ</source>
        <translation>enter the line and the angle θ</translation>
    </message>
    <message>
        <source>Dobrze</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>Źle</source>
        <translation>Wrong</translation>
    </message>
    <message>
        <source>, błąd %1</source>
        <translation>, error %1</translation>
    </message>
    <message>
        <source>: brak prostej</source>
        <translation>: no line</translation>
    </message>
    <message>
        <source>Ten sam zestaw: ziarno %1</source>
        <translation>The same set again: seed %1</translation>
    </message>
    <message>
        <source>Ćwiczenia</source>
        <translation>Exercises</translation>
    </message>
    <message>
        <source>Sprawdź odpowiedź</source>
        <translation>Check the answer</translation>
    </message>
    <message>
        <source>Następne zadanie</source>
        <translation>Next task</translation>
    </message>
    <message>
        <source>Zakończ ćwiczenia</source>
        <translation>End the exercises</translation>
    </message>
    <message>
        <source>Pasek ćwiczeń</source>
        <translation>Exercise strip</translation>
    </message>
    <message>
        <source>Brak OpenGL: widok 3-D rysowany jest w uproszczeniu</source>
        <extracomment>Shown over the bottom of the 3-D view where the computer offers no OpenGL: the view is then drawn more simply.</extracomment>
        <translation>No OpenGL: the 3-D view is drawn in a simpler way</translation>
    </message>
    <message>
        <source>lumastra: brak OpenGL; widok 3-D jest rysowany bez niego, w uproszczeniu</source>
        <translation>lumastra: no OpenGL; the 3-D view is drawn without it, in a simpler way</translation>
    </message>
    <message>
        <source>Opis programu (strzałki, PgUp i PgDn przewijają go, Escape zamyka)</source>
        <translation>Program description (the arrows, PgUp and PgDn scroll it, Escape closes it)</translation>
    </message>
    <message>
        <source>lumastra: --scale %1 to więcej, niż mieści okno %2x%3; użyto skali %4</source>
        <translation>lumastra: --scale %1 is more than the %2x%3 window holds; using scale %4</translation>
    </message>
    <message>
        <source>Inne programy…</source>
        <translation>Other tools…</translation>
    </message>
    <message>
        <source>     - osie nowe czy stare: X&apos;Y&apos;Z&apos; to w scipy &apos;XYZ&apos;, a X Y Z to &apos;xyz&apos;; kąty 30, 20, 10 wokół osi
       X Y Z dają ten sam obrót co 10, 20, 30 wokół Z&apos;Y&apos;X&apos;, ale inny niż 30, 20, 10 wokół X&apos;Y&apos;Z&apos;,</source>
        <translation>     - new or old axes: X&apos;Y&apos;Z&apos; is &apos;XYZ&apos; in scipy and X Y Z is &apos;xyz&apos;; the angles 30, 20, 10 about
       X Y Z give the same rotation as 10, 20, 30 about Z&apos;Y&apos;X&apos;, but not as 30, 20, 10 about X&apos;Y&apos;Z&apos;,</translation>
    </message>
    <message>
        <source>     - macierz obraca punkty albo współrzędne (ta druga to transpozycja; w MATLAB-ie &quot;point&quot;
       i &quot;frame&quot;): obrót o 90° wokół Z to [0 -1 0; 1 0 0; 0 0 1] albo [0 1 0; -1 0 0; 0 0 1],</source>
        <translation>     - a matrix turns points or coordinates (the latter is the transpose; MATLAB&apos;s &quot;point&quot;
       and &quot;frame&quot;): 90° about Z is [0 -1 0; 1 0 0; 0 0 1] or [0 1 0; -1 0 0; 0 0 1],</translation>
    </message>
    <message>
        <source>     - kwaternion zaczyna się od części skalarnej (w, x, y, z), jak w MATLAB-ie i Blenderze, albo
       kończy się nią (x, y, z, w), jak w scipy i ROS: obrót o 90° wokół Z to (cos 45°, 0, 0, sin 45°)
       albo (0, 0, sin 45°, cos 45°), a q i -q to ten sam obrót,</source>
        <translation>     - a quaternion starts with its scalar part (w, x, y, z), as in MATLAB and Blender, or ends
       with it (x, y, z, w), as in scipy and ROS: 90° about Z is (cos 45°, 0, 0, sin 45°)
       or (0, 0, sin 45°, cos 45°), and q and -q are the same rotation,</translation>
    </message>
    <message>
        <source>blue|Przeguby</source>
        <extracomment>The toggle of the gimbal rings in the 3-D view (blue: hidden, green: shown). A button picture: the colour before the bar stays as it is, the caption follows it. The caption is drawn as large as the button allows, and not smaller than the Polish one.</extracomment>
        <translation>blue|Gimbal</translation>
    </message>
    <message>
        <source>Pierścienie przegubu</source>
        <translation>Gimbal rings</translation>
    </message>
    <message>
        <source>Pierścienie przegubu wybranego przypadku w widoku 3-D (klawisz %1)</source>
        <translation>The gimbal rings of the selected case in the 3-D view (key %1)</translation>
    </message>
    <message>
        <source>blokada przegubu: %1</source>
        <extracomment>One line under the first set&apos;s animation button, at most 134 pixels wide: at gimbal lock only the sum (or the difference, %1) of the first and third angles is fixed.</extracomment>
        <translation>gimbal lock: only %1</translation>
    </message>
    <message>
        <source>Blokada przegubu: osie pierścieni zewnętrznego i wewnętrznego leżą na jednej prostej, więc położenie ustala tylko sumę α₁ + γ₁, a nie każdy z tych kątów z osobna.</source>
        <translation>Gimbal lock: the axes of the outer and the inner ring lie on one line, so the orientation fixes only the sum α₁ + γ₁, not each of the two angles.</translation>
    </message>
    <message>
        <source>Blokada przegubu: osie pierścieni zewnętrznego i wewnętrznego leżą na jednej prostej, więc położenie ustala tylko różnicę α₁ − γ₁, a nie każdy z tych kątów z osobna.</source>
        <translation>Gimbal lock: the axes of the outer and the inner ring lie on one line, so the orientation fixes only the difference α₁ − γ₁, not each of the two angles.</translation>
    </message>
    <message>
        <source>Widoczne są pierścienie przegubu: zewnętrzny obraca się wokół osi %1, środkowy wokół %2, wewnętrzny wokół %3.</source>
        <translation>The gimbal rings are shown: the outer one turns about the %1 axis, the middle one about %2, the inner one about %3.</translation>
    </message>
    <message>
        <source>Przegub jest zablokowany: osie pierścieni zewnętrznego i wewnętrznego leżą na jednej prostej.</source>
        <translation>The gimbal is locked: the axes of the outer and the inner ring lie on one line.</translation>
    </message>
    <message>
        <source>Przegub zbliża się do blokady.</source>
        <translation>The gimbal is nearing its lock.</translation>
    </message>
    <message>
        <source>     - stopnie czy radiany: 30° to π/6 ≈ 0,52 rad; scipy bierze stopnie tylko z degrees=True.</source>
        <translation>     - degrees or radians: 30° is π/6 ≈ 0.52 rad; scipy takes degrees only with degrees=True.</translation>
    </message>
    <message>
        <source>Obroty wokół osi bazowych stoją z lewej, wokół osi własnych (x&apos;, y&apos;, z&apos;) z prawej.</source>
        <translation>Turns about the base axes stand on the left, about the own axes (x&apos;, y&apos;, z&apos;) on the right.</translation>
    </message>
    <message>
        <source>blue|Historia</source>
        <extracomment>A button picture: the colour before the bar stays as it is, the caption follows it; \n starts a new line. The caption is drawn as large as the button allows, and not smaller than the Polish one.</extracomment>
        <translation>blue|History</translation>
    </message>
    <message>
        <source>     wokół jego osi (ze Shiftem w przeciwną stronę), Alt+X, Alt+Y, Alt+Z to samo wokół osi</source>
        <translation>     its own axes (Shift: the other way), Alt+X, Alt+Y, Alt+Z about the base frame&apos;s</translation>
    </message>
    <message>
        <source>6. Historia. Każda zmiana układu nowego to jeden wpis: kolejne wciśnięcia jednego przycisku,</source>
        <translation>6. History. Every change of the new frame is one entry: the presses of one button, one drag,</translation>
    </message>
    <message>
        <source>     jedno przeciągnięcie myszą, wpis w ramce, wyzerowanie. Ctrl+Z cofa wpis, a Ctrl+Shift+Z</source>
        <translation>     an entry in a panel, a reset. Ctrl+Z undoes an entry, and Ctrl+Shift+Z or Ctrl+Y</translation>
    </message>
    <message>
        <source>     lub Ctrl+Y go przywraca. Przycisk &quot;Historia&quot; (klawisz H) pokazuje nad widokiem iloczyn</source>
        <translation>     redoes it. The &quot;History&quot; button (key H) shows the product of the turns over the view:</translation>
    </message>
    <message>
        <source>     obrotów: obrót wokół osi bazowej mnoży macierz z lewej, wokół osi własnej - z prawej,</source>
        <translation>     a turn about a base axis multiplies the matrix from the left, one about an own axis from</translation>
    </message>
    <message>
        <source>     a T₀ to ostatnio wpisane położenie. Kliknięcie wpisu przywraca układ, jaki był po nim.</source>
        <translation>     the right; T₀ is the last stated orientation. Click an entry to go back to the frame after it.</translation>
    </message>
    <message>
        <source>7. Polecenie &quot;Inne programy…&quot; z menu pod prawym przyciskiem myszki na ramce kątów Eulera
     (albo Ctrl+T) pokazuje ten obrót tak, jak zapisują go scipy, MATLAB, Robotics Toolbox, ROS,
     Eigen i Blender; kliknięcie wiersza kopiuje jego kod. Liczby przeniesione z innego programu
     często dają inny obrót, a winna jest jedna z czterech pułapek:</source>
        <translation>7. &quot;Other tools…&quot; in the menu of a right click on the Euler angles panel (or Ctrl+T)
     shows this rotation as scipy, MATLAB, the Robotics Toolbox, ROS, Eigen and Blender write it;
     clicking a line copies its code. Numbers carried over from another program often give
     another rotation, through one of four traps:</translation>
    </message>
    <message>
        <source>Historia obrotów</source>
        <translation>History of the turns</translation>
    </message>
    <message>
        <source>Historia obrotów jako iloczyn macierzy (klawisz %1; Ctrl+Z cofa, Ctrl+Y ponawia)</source>
        <translation>History of the turns as a product of matrices (key %1; Ctrl+Z undoes, Ctrl+Y redoes)</translation>
    </message>
    <message>
        <source>Kliknięcie wpisu przywraca układ po nim; prawy przycisk kopiuje historię</source>
        <translation>Click an entry to bring back the frame after it; right-click copies the history</translation>
    </message>
    <message>
        <source>iloczyn</source>
        <translation>product</translation>
    </message>
    <message>
        <source>Kopiuj kwaternion [w, x, y, z]</source>
        <translation>Copy the quaternion [w, x, y, z]</translation>
    </message>
    <message>
        <source>wymaga pakietu amsmath: \usepackage{amsmath}</source>
        <translation>needs the amsmath package: \usepackage{amsmath}</translation>
    </message>
    <message>
        <source>: brak kątów</source>
        <translation>: no angles</translation>
    </message>
    <message>
        <source>Nie udało się zapisać obrazu do pliku %1: %2.</source>
        <translation>Could not save the picture to the file %1: %2.</translation>
    </message>
    <message>
        <source>Blokada przegubu:
gdy β = 0° lub 180°
(oś 1. i 3. ta sama)
albo β = ±90°. Stała
jest wtedy tylko
α+γ (albo α−γ): α
zostaje, a resztę
bierze γ.</source>
        <translation>Gimbal lock: when
β = 0° or 180° (1st
and 3rd axes equal)
or β = ±90°. Then
only α+γ (or α−γ)
is fixed: α is kept,
γ takes the rest.</translation>
    </message>
    <message>
        <source>Kąt α₁ zostaje taki, jak go podano (albo jaki był), a resztę bierze γ₁; gdy nie podano żadnego, γ₁ = 0.</source>
        <translation>α₁ stays as it was entered (or as it was), γ₁ takes the rest; where none was entered, γ₁ = 0.</translation>
    </message>
</context>
<context>
    <name>Worksheet</name>
    <message>
        <source>%1%2° dookoła %3%4</source>
        <translation>%1%2° about %3%4</translation>
    </message>
    <message>
        <source>, potem </source>
        <translation>, then </translation>
    </message>
    <message>
        <source>Obróć układ nowy (kolorowy) tak, aby pokrył układ końcowy (kreskowy). Zapisz kolejne obroty: oś (X, Y, Z: osie układu bazowego; X&apos;, Y&apos;, Z&apos;: własne osie układu nowego) i kąt w stopniach.</source>
        <translation>Turn the new (coloured) frame onto the end (dashed) frame. Write down the turns one after the other: the axis (X, Y, Z: the base frame&apos;s axes; X&apos;, Y&apos;, Z&apos;: the new frame&apos;s own axes) and the angle in degrees.</translation>
    </message>
    <message>
        <source>Podaj kąty Eulera przypadku %1, które dają pokazane położenie układu nowego.</source>
        <translation>Give the Euler angles of case %1 that give the new frame&apos;s orientation shown.</translation>
    </message>
    <message>
        <source>Vantorel · ziarno %1 · strona %2</source>
        <translation>Vantorel · seed %1 · page %2</translation>
    </message>
    <message>
        <source>Ćwiczenia z obrotów, ziarno %1</source>
        <translation>Exercises in rotations, seed %1</translation>
    </message>
    <message>
        <source>Imię i nazwisko: ______________________________     Data: ______________</source>
        <translation>Name: ______________________________     Date: ______________</translation>
    </message>
    <message>
        <source>Ten sam zestaw w programie: lumastra --exercises %1 --count %2</source>
        <translation>The same set in the program: lumastra --exercises %1 --count %2</translation>
    </message>
    <message>
        <source>Macierz kosinusów kierunkowych:</source>
        <translation>Direction cosine matrix:</translation>
    </message>
    <message>
        <source>α = __________     β = __________     γ = __________</source>
        <translation>α = __________     β = __________     γ = __________</translation>
    </message>
    <message>
        <source>kierunek (__________, __________, __________)     kąt θ = __________</source>
        <translation>direction (__________, __________, __________)     angle θ = __________</translation>
    </message>
    <message>
        <source>Odpowiedzi, ziarno %1</source>
        <translation>Answers, seed %1</translation>
    </message>
    <message>
        <source>%1. Ustaw układ: %2</source>
        <translation>%1. Reach the end frame: %2</translation>
    </message>
    <message>
        <source>%1. Kąty Eulera %2: α, β, γ = %3 albo %4</source>
        <translation>%1. Euler angles %2: α, β, γ = %3 or %4</translation>
    </message>
    <message>
        <source>%1. Prosta (%2), kąt θ = %3</source>
        <translation>%1. Line (%2), angle θ = %3</translation>
    </message>
    <message>
        <source>macierz: [%1 | %2 | %3]</source>
        <translation>matrix: [%1 | %2 | %3]</translation>
    </message>
    <message>
        <source>Zadanie %1</source>
        <translation>Task %1</translation>
    </message>
    <message>
        <source>Podaj prostą (wersor jej kierunku) i kąt obrotu dookoła niej, od 0° do 180°, które dają pokazane położenie układu nowego. Dla obrotu o 180° (ten sam dookoła prostej przeciwnej) podaj wersor, którego pierwsza niezerowa składowa jest dodatnia.</source>
        <translation>Give the line (the unit vector of its direction) and the angle of the turn about it, from 0° to 180°, that give the new frame&apos;s orientation shown. For a turn by 180° (the same as about the opposite line) give the unit vector whose first non-zero component is positive.</translation>
    </message>
    <message>
        <source>nie udało się złożyć dokumentu PDF</source>
        <translation>the PDF document could not be put together</translation>
    </message>
</context>
<context>
    <name>equations</name>
    <message>
        <source>alfa</source>
        <translation>alpha</translation>
    </message>
    <message>
        <source>beta</source>
        <translation>beta</translation>
    </message>
    <message>
        <source>gamma</source>
        <translation>gamma</translation>
    </message>
    <message>
        <source>delta</source>
        <translation>delta</translation>
    </message>
    <message>
        <source>theta</source>
        <translation>theta</translation>
    </message>
    <message>
        <source>fi</source>
        <translation>phi</translation>
    </message>
    <message>
        <source>psi</source>
        <translation>psi</translation>
    </message>
    <message>
        <source>omega</source>
        <translation>omega</translation>
    </message>
    <message>
        <source>pi</source>
        <translation>pi</translation>
    </message>
    <message>
        <source>lambda</source>
        <translation>lambda</translation>
    </message>
    <message>
        <source>mi</source>
        <translation>mu</translation>
    </message>
    <message>
        <source>sigma</source>
        <translation>sigma</translation>
    </message>
    <message>
        <source>tau</source>
        <translation>tau</translation>
    </message>
    <message>
        <source>minus</source>
        <translation>minus</translation>
    </message>
    <message>
        <source>plus</source>
        <translation>plus</translation>
    </message>
    <message>
        <source>równa się</source>
        <translation>equals</translation>
    </message>
    <message>
        <source>arctg2 z</source>
        <translation>atan2 of</translation>
    </message>
    <message>
        <source>i</source>
        <translation>and</translation>
    </message>
    <message>
        <source>przez</source>
        <translation>over</translation>
    </message>
    <message>
        <source>pierwiastek z</source>
        <translation>square root of</translation>
    </message>
    <message>
        <source>do potęgi</source>
        <translation>to the power</translation>
    </message>
    <message>
        <source>macierz %1 na %2:</source>
        <translation>matrix %1 by %2:</translation>
    </message>
    <message>
        <source>wiersz %1:</source>
        <translation>row %1:</translation>
    </message>
</context>
<context>
    <name>scene::Viewer</name>
    <message>
        <source>lumastra: utracono kontekst OpenGL; widok 3-D tworzy nowy</source>
        <translation>lumastra: the OpenGL context was lost; the 3-D view makes a new one</translation>
    </message>
</context>
</TS>
