// The .NET side of the save-file peer check: reads a save file with the runtime's own
// BinaryFormatter, through stand-in classes of the save records and the engine's surrogates, and
// prints the canonical dump of what it read.
//
//   mono NrbfPeer.exe FILE   -> the dump on standard output; exit 1 with a message when .NET refuses the file
//   mono NrbfPeer.exe --time N FILE   -> .NET's decode and encode times of FILE, the mean of N runs
//                                        after one warm-up run (for the save-file benchmark)

using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.Numerics;
using System.IO;
using System.Reflection;
using System.Runtime.CompilerServices;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

namespace Engine
{
    public struct Vector3 { public float x, y, z; }
    public struct Quaternion { public float x, y, z, w; }
    public struct Color { public float r, g, b, a; }
    public class GameObject { }
    public class Transform { }
    public class RectTransform : Transform { }
    public class Sprite { }
    public class Texture2D { }
}

namespace Assets.Scripts.Effects
{
    public enum EffectType { Null = 0, Book = 1, WhistleBigger = 2, Glove = 3, Mask = 4 }
}

public enum StateID
{
    NullStateID, PlayerIdle, PlayerLongIdle, PlayerMove, PlayerAnimating, PlayerOut, PlayerMiniCutscene,
    PlayerCutscene, ObjectMove, ObjectInitial, ObjectInteracted1, ObjectInteracted2, ObjectInteracted3,
    ObjectInteracted4, ObjectInteracted5, PlayerTalking
}

public enum SpeechType { S, L, XL }

[Serializable] public class GameSave { public long ID; public int ScreenID; }
[Serializable] public class SavesData { public GameSave[] Saves; }

[Serializable]
public class InventoryObject
{
    public string Key;
    public Engine.GameObject UIRepresentation;
    public int InventoryIndex;
    public Engine.Sprite Sprite;
    public bool HandObject;
    public bool HasEffect;
    public Assets.Scripts.Effects.EffectType EffectType;
}

[Serializable]
public class ObjectComponent
{
    public string componentName;
    public bool active;
    public List<KeyValuePair<string, object>> fields;
}

[Serializable]
public class SceneObject
{
    public string name;
    public string prefabName;
    public string id;
    public string idParent;
    public bool active;
    public Engine.Vector3 position;
    public Engine.Vector3 localPosition;
    public Engine.Vector3 localScale;
    public Engine.Quaternion rotation;
    public Engine.Transform Parent;
    public ObjectComponent[] objectComponents;
}

[Serializable]
public class SaveGame
{
    public List<SceneObject> sceneObjects;
    public string Scene;
    public string CurrentMapID;
    public string ObjectInHandsID;
    public InventoryObject[] InventoryObjects;
    public List<string> collection;
    public List<string> TellersForAchieve;
}

[Serializable] public class Speech { public string[] Texts; public string[] Animations; public SpeechType SpeechType; }

namespace HarnessRecords
{
    [Serializable]
    public class PoseRecord
    {
        public string Label;
        public Engine.Vector3 Offset;
        public Engine.Quaternion Turn;
        public Engine.Color Tint;
        public Engine.Texture2D Picture;
        public PoseRecord Next;
    }
}

static class StreamNames
{
    public const string GameLibrary = "GameCode, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    public const string EngineLibrary = "EngineCore, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    public const string Standard = ", mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
}

class StreamBinder : SerializationBinder
{
    static readonly string Own = typeof(StreamBinder).Assembly.FullName;

    public override Type BindToType(string assemblyName, string typeName)
    {
        string name = typeName.Replace(StreamNames.GameLibrary, Own).Replace(StreamNames.EngineLibrary, Own);
        if (assemblyName == StreamNames.GameLibrary || assemblyName == StreamNames.EngineLibrary)
            return typeof(StreamBinder).Assembly.GetType(name, true);
        return Type.GetType(name + ", " + assemblyName, true);
    }
}

class FloatsSurrogate : ISerializationSurrogate
{
    readonly string[] _names;
    public FloatsSurrogate(params string[] names) { _names = names; }
    public void GetObjectData(object obj, SerializationInfo info, StreamingContext context)
    {
        foreach (string n in _names)
            info.AddValue(n, (float)obj.GetType().GetField(n).GetValue(obj));
    }
    public object SetObjectData(object obj, SerializationInfo info, StreamingContext context, ISurrogateSelector selector)
    {
        foreach (string n in _names)
            obj.GetType().GetField(n).SetValue(obj, info.GetSingle(n));
        return obj;
    }
}

class BlankSurrogate : ISerializationSurrogate
{
    public void GetObjectData(object obj, SerializationInfo info, StreamingContext context) { }
    public object SetObjectData(object obj, SerializationInfo info, StreamingContext context, ISurrogateSelector selector)
    {
        return obj;
    }
}

// The shortest decimal that reads back to a binary floating-point value, in the layout of .NET's "G"
// format with that many digits, its digits correctly rounded. Worked out exactly with big integers:
// Mono's own formatter rounds some 16- and 17-digit texts wrongly in the last place.
static class ExactDecimal
{
    static BigInteger Pow10(int n) { return BigInteger.Pow(10, n); }

    // a/b compared with c/d (positive denominators).
    static int Compare(BigInteger a, BigInteger b, BigInteger c, BigInteger d) { return (a * d).CompareTo(c * b); }

    // The value is mantissa * 2^exp2; narrowBelow: the next lower value is half as far as the next higher.
    public static string Shortest(bool negative, ulong mantissa, int exp2, bool narrowBelow, int maxDigits)
    {
        // The value and the halfway points to its neighbours, over one denominator: 4m, 4m - 2 (or 1), 4m + 2.
        BigInteger m = mantissa, num = 4 * m, low = 4 * m - (narrowBelow ? 1 : 2), high = 4 * m + 2, den = BigInteger.One;
        int shift = exp2 - 2;
        if (shift >= 0) { num <<= shift; low <<= shift; high <<= shift; }
        else den <<= -shift;
        // A text exactly halfway reads back to the neighbour with the even mantissa.
        bool edgesIn = m.IsEven;

        // k: the decimal exponent, 10^k <= value < 10^(k+1).
        int k = (int)Math.Floor(BigInteger.Log10(num) - BigInteger.Log10(den));
        while (k >= 0 ? num < den * Pow10(k) : num * Pow10(-k) < den) --k;
        while (k + 1 >= 0 ? num >= den * Pow10(k + 1) : num * Pow10(-k - 1) >= den) ++k;

        for (int p = 1; ; ++p)
        {
            int scale = p - 1 - k;
            BigInteger sn = scale >= 0 ? num * Pow10(scale) : num, sd = scale >= 0 ? den : den * Pow10(-scale);
            BigInteger rest;
            BigInteger q = BigInteger.DivRem(sn, sd, out rest);
            int half = (2 * rest).CompareTo(sd);
            if (half > 0 || (half == 0 && !q.IsEven)) ++q;
            int exponent = k;
            if (q == Pow10(p)) { q = Pow10(p - 1); ++exponent; }
            // The candidate q * 10^(exponent - p + 1) against the halfway points.
            int t = exponent - p + 1;
            BigInteger cn = t >= 0 ? q * Pow10(t) : q, cd = t >= 0 ? BigInteger.One : Pow10(-t);
            int lo = Compare(cn, cd, low, den), hi = Compare(cn, cd, high, den);
            bool inside = edgesIn ? lo >= 0 && hi <= 0 : lo > 0 && hi < 0;
            if (inside || p == maxDigits)
                return Layout(negative, q.ToString(CultureInfo.InvariantCulture).TrimEnd('0'), exponent, p);
        }
    }

    // "G" with `precision` digits: fixed point for exponents from -5 (exclusive) below the precision,
    // otherwise d.dddE+XX.
    static string Layout(bool negative, string digits, int exponent, int precision)
    {
        var b = new StringBuilder(negative ? "-" : "");
        if (exponent > -5 && exponent < precision)
        {
            if (exponent < 0)
                b.Append("0.").Append('0', -exponent - 1).Append(digits);
            else if (digits.Length <= exponent + 1)
                b.Append(digits).Append('0', exponent + 1 - digits.Length);
            else
                b.Append(digits, 0, exponent + 1).Append('.').Append(digits, exponent + 1, digits.Length - exponent - 1);
            return b.ToString();
        }
        b.Append(digits[0]);
        if (digits.Length > 1)
            b.Append('.').Append(digits, 1, digits.Length - 1);
        b.Append('E').Append(exponent < 0 ? '-' : '+').Append(Math.Abs(exponent).ToString("00", CultureInfo.InvariantCulture));
        return b.ToString();
    }
}

class Dumper
{
    readonly SurrogateSelector _selector;
    readonly Dictionary<object, int> _references = new Dictionary<object, int>(new Identity());
    readonly Dictionary<object, int> _labels = new Dictionary<object, int>(new Identity());
    readonly StringBuilder _out = new StringBuilder();

    class Identity : IEqualityComparer<object>
    {
        public new bool Equals(object a, object b) { return ReferenceEquals(a, b); }
        public int GetHashCode(object o) { return RuntimeHelpers.GetHashCode(o); }
    }

    public Dumper(SurrogateSelector selector) { _selector = selector; }

    public string Dump(object root)
    {
        Count(root);
        _out.Append("# nrbf-peer dump 1\nroot = ");
        Value(root, 0);
        _out.Append('\n');
        return _out.ToString();
    }

    static bool Shareable(object o)
    {
        if (o == null || o is string || o.GetType().IsValueType)
            return false;
        Array a = o as Array;
        return a == null || a.Length > 0;
    }

    void Count(object o)
    {
        if (!Shareable(o))
        {
            if (o != null && o.GetType().IsValueType && !o.GetType().IsPrimitive && !o.GetType().IsEnum)
                foreach (var m in Members(o))
                    Count(m.Value);
            return;
        }
        int n;
        _references.TryGetValue(o, out n);
        _references[o] = n + 1;
        if (n > 0)
            return;
        Array a = o as Array;
        if (a != null)
        {
            foreach (object e in a)
                Count(e);
            return;
        }
        foreach (var m in Members(o))
            Count(m.Value);
    }

    List<KeyValuePair<string, object>> Members(object o)
    {
        var result = new List<KeyValuePair<string, object>>();
        ISurrogateSelector found;
        ISerializationSurrogate s = _selector.GetSurrogate(o.GetType(), new StreamingContext(StreamingContextStates.All), out found);
        if (s != null)
        {
            var info = new SerializationInfo(o.GetType(), new FormatterConverter());
            s.GetObjectData(o, info, new StreamingContext(StreamingContextStates.All));
            foreach (SerializationEntry e in info)
                result.Add(new KeyValuePair<string, object>(e.Name, e.Value));
            return result;
        }
        foreach (MemberInfo m in FormatterServices.GetSerializableMembers(o.GetType()))
            result.Add(new KeyValuePair<string, object>(m.Name, ((FieldInfo)m).GetValue(o)));
        return result;
    }

    static bool IsSystem(Type t) { return t.Assembly == typeof(object).Assembly; }

    static string Library(Type t) { return t.Namespace == "Engine" ? StreamNames.EngineLibrary : StreamNames.GameLibrary; }

    static string ClassName(Type t)
    {
        if (t.IsArray)
            return ClassName(t.GetElementType()) + "[" + new string(',', t.GetArrayRank() - 1) + "]";
        if (!t.IsGenericType)
            return t.FullName;
        var args = new List<string>();
        foreach (Type a in t.GetGenericArguments())
            args.Add("[" + ClassName(a) + (IsSystem(a) ? "" : ", " + Library(a)) + "]");
        return t.GetGenericTypeDefinition().FullName + "[" + string.Join(",", args.ToArray()) + "]";
    }

    static string ElementName(Type e)
    {
        if (e.IsPrimitive || e == typeof(string) || e == typeof(object))
            return e.Name;
        return ClassName(e);
    }

    void Indent(int depth) { _out.Append(' ', 2 * depth); }

    void Value(object o, int depth)
    {
        if (o == null) { _out.Append("null"); return; }
        Type t = o.GetType();
        if (o is string) { _out.Append("String ").Append(Quote((string)o)); return; }
        if (t.IsPrimitive) { Primitive(o); return; }
        if (t.IsEnum)
        {
            string name = Enum.IsDefined(t, o) ? Enum.GetName(t, o) : "?";
            _out.Append(ClassName(t)).Append(' ').Append(name).Append(" (value__ = ");
            Primitive(Convert.ChangeType(o, Enum.GetUnderlyingType(t)));
            _out.Append(')');
            return;
        }
        if (Shareable(o) && _references[o] > 1)
        {
            int label;
            if (_labels.TryGetValue(o, out label)) { _out.Append('*').Append(label); return; }
            label = _labels.Count + 1;
            _labels[o] = label;
            _out.Append('&').Append(label).Append(' ');
        }
        Array a = o as Array;
        if (a != null) { ArrayValue(a, depth); return; }
        var members = Members(o);
        _out.Append(ClassName(t));
        if (members.Count == 0) { _out.Append(" {}"); return; }
        _out.Append(" {\n");
        foreach (var m in members)
        {
            Indent(depth + 1);
            _out.Append(m.Key).Append(" = ");
            Value(m.Value, depth + 1);
            _out.Append('\n');
        }
        Indent(depth);
        _out.Append('}');
    }

    void ArrayValue(Array a, int depth)
    {
        var lengths = new List<string>();
        for (int d = 0; d < a.Rank; ++d)
            lengths.Add(a.GetLength(d).ToString(CultureInfo.InvariantCulture));
        _out.Append(ElementName(a.GetType().GetElementType())).Append('[').Append(string.Join(",", lengths.ToArray())).Append(']');
        if (a.Length == 0) { _out.Append(" []"); return; }
        _out.Append(" [\n");
        int[] index = new int[a.Rank];
        for (int i = 0; i < a.Length; ++i)
        {
            Indent(depth + 1);
            var parts = new List<string>();
            foreach (int x in index)
                parts.Add(x.ToString(CultureInfo.InvariantCulture));
            _out.Append('[').Append(string.Join(",", parts.ToArray())).Append("] = ");
            Value(a.GetValue(index), depth + 1);
            _out.Append('\n');
            for (int d = a.Rank - 1; d >= 0; --d)
            {
                if (++index[d] < a.GetLength(d))
                    break;
                index[d] = 0;
            }
        }
        Indent(depth);
        _out.Append(']');
    }

    void Primitive(object o)
    {
        Type t = o.GetType();
        _out.Append(t.Name).Append(' ');
        if (o is bool) { _out.Append((bool)o ? "true" : "false"); return; }
        if (o is float)
        {
            float f = (float)o;
            uint bits = BitConverter.ToUInt32(BitConverter.GetBytes(f), 0);
            _out.Append(Shortest(f, bits)).Append(" (0x").Append(bits.ToString("x8")).Append(')');
            return;
        }
        if (o is double)
        {
            double d = (double)o;
            ulong bits = (ulong)BitConverter.DoubleToInt64Bits(d);
            _out.Append(Shortest(d, bits)).Append(" (0x").Append(bits.ToString("x16")).Append(')');
            return;
        }
        if (o is char)
        {
            char c = (char)o;
            _out.Append(Quote(c.ToString())).Append(" (U+").Append(((int)c).ToString("X4")).Append(')');
            return;
        }
        _out.Append(Convert.ToString(o, CultureInfo.InvariantCulture));
    }

    static string Special(double d)
    {
        if (double.IsNaN(d)) return "NaN";
        if (double.IsPositiveInfinity(d)) return "Infinity";
        if (double.IsNegativeInfinity(d)) return "-Infinity";
        if (d == 0) return BitConverter.DoubleToInt64Bits(d) < 0 ? "-0" : "0";
        return null;
    }

    static string Shortest(float f, uint bits)
    {
        string s = Special(f);
        if (s != null) return s;
        int e = (int)((bits >> 23) & 0xff);
        uint m = bits & 0x7fffff;
        return ExactDecimal.Shortest(f < 0, e == 0 ? m : m | 0x800000u, (e == 0 ? 1 : e) - 150, m == 0 && e > 1, 9);
    }

    static string Shortest(double d, ulong bits)
    {
        string s = Special(d);
        if (s != null) return s;
        int e = (int)((bits >> 52) & 0x7ff);
        ulong m = bits & 0xfffffffffffffUL;
        return ExactDecimal.Shortest(d < 0, e == 0 ? m : m | (1UL << 52), (e == 0 ? 1 : e) - 1075, m == 0 && e > 1, 17);
    }

    static string Quote(string s)
    {
        var b = new StringBuilder("\"");
        foreach (char c in s)
        {
            switch (c)
            {
            case '"': b.Append("\\\""); break;
            case '\\': b.Append("\\\\"); break;
            case '\n': b.Append("\\n"); break;
            case '\r': b.Append("\\r"); break;
            case '\t': b.Append("\\t"); break;
            default:
                if (c < 0x20 || c > 0x7e) b.Append("\\u").Append(((int)c).ToString("x4"));
                else b.Append(c);
                break;
            }
        }
        return b.Append('"').ToString();
    }
}

static class NrbfPeer
{
    static SurrogateSelector Surrogates()
    {
        var s = new SurrogateSelector();
        var all = new StreamingContext(StreamingContextStates.All);
        s.AddSurrogate(typeof(Engine.Vector3), all, new FloatsSurrogate("x", "y", "z"));
        s.AddSurrogate(typeof(Engine.Texture2D), all, new BlankSurrogate());
        s.AddSurrogate(typeof(Engine.Color), all, new FloatsSurrogate("r", "g", "b", "a"));
        s.AddSurrogate(typeof(Engine.GameObject), all, new BlankSurrogate());
        s.AddSurrogate(typeof(Engine.Transform), all, new BlankSurrogate());
        s.AddSurrogate(typeof(Engine.RectTransform), all, new BlankSurrogate());
        s.AddSurrogate(typeof(Engine.Quaternion), all, new FloatsSurrogate("x", "y", "z", "w"));
        s.AddSurrogate(typeof(Engine.Sprite), all, new BlankSurrogate());
        return s;
    }

    static BinaryFormatter Formatter(SurrogateSelector selector)
    {
        var formatter = new BinaryFormatter(selector, new StreamingContext(StreamingContextStates.All));
        formatter.Binder = new StreamBinder();
        return formatter;
    }

    static int Time(int runs, string path)
    {
        byte[] bytes = File.ReadAllBytes(path);
        BinaryFormatter formatter = Formatter(Surrogates());
        object root = null;
        var watch = new System.Diagnostics.Stopwatch();
        for (int i = 0; i <= runs; ++i)
        {
            if (i == 1) watch.Start();
            using (var stream = new MemoryStream(bytes))
                root = formatter.Deserialize(stream);
        }
        double decode = watch.Elapsed.TotalMilliseconds / runs;
        long written = 0;
        watch.Reset();
        for (int i = 0; i <= runs; ++i)
        {
            if (i == 1) watch.Start();
            using (var stream = new MemoryStream())
            {
                formatter.Serialize(stream, root);
                written = stream.Length;
            }
        }
        double encode = watch.Elapsed.TotalMilliseconds / runs;
        Console.WriteLine(string.Format(CultureInfo.InvariantCulture,
            "decode {0:F3} ms, encode {1:F3} ms (mean of {2} runs); read {3} bytes, wrote {4} bytes",
            decode, encode, runs, bytes.Length, written));
        return 0;
    }

    static int Main(string[] args)
    {
        int runs = 0;
        if (args.Length == 3 && args[0] == "--time" && int.TryParse(args[1], out runs) && runs > 0)
            return Time(runs, args[2]);
        if (args.Length != 1)
        {
            Console.Error.WriteLine("usage: NrbfPeer FILE | NrbfPeer --time RUNS FILE");
            return 2;
        }
        try
        {
            SurrogateSelector selector = Surrogates();
            BinaryFormatter formatter = Formatter(selector);
            object root;
            using (var stream = File.OpenRead(args[0]))
                root = formatter.Deserialize(stream);
            var stdout = new StreamWriter(Console.OpenStandardOutput(), new UTF8Encoding(false));
            stdout.NewLine = "\n";
            stdout.Write(new Dumper(selector).Dump(root));
            stdout.Flush();
            return 0;
        }
        catch (Exception e)
        {
            Console.Error.WriteLine(".NET refused " + args[0] + ": " + e.GetType().Name + ": " + e.Message);
            return 1;
        }
    }
}
